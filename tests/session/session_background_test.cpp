// The picture behind the calendar under the session: each step named, taken back and done again
// whole, a drag of the picture as one step however many moves it makes, the focus a drag reaches,
// and the recipe every save and the preview are made from carrying it all.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/edit_history.h"
#include "picture/phone_presets.h"
#include "session/background_steps.h"
#include "session_fixture.h"

namespace tarvin {
namespace {

using testing::SessionTest;

std::shared_ptr<const BackgroundPicture> Picture(const std::string& name, int width, int height) {
  BackgroundPicture picture{name, width, height, {}};
  picture.Rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0xFF);
  return std::make_shared<const BackgroundPicture>(std::move(picture));
}

class SessionBackground : public SessionTest {
 protected:
  // Twice as wide as the T300's screen is for its height: a cover fit crops it left and right.
  const std::shared_ptr<const BackgroundPicture> wide = Picture("дача.jpg", 400, 160);
};

TEST_F(SessionBackground, EveryStepIsNamedUndoneAndRedoneWhole) {
  const auto other = Picture("лес.png", 80, 80);
  const struct {
    const char* Name;
    std::function<void(EditingSession&)> Step;
    std::string UndoName;
  } rows[] = {
      {"another picture", [&](EditingSession& s) { s.UseBackground({other}); }, "картинка «лес.png»"},
      {"a picture a month",
       [&](EditingSession& s) {
         s.UseBackground({other, wide, other});
       },
       "3 картинки"},
      {"removed", [](EditingSession& s) { s.RemoveBackground(); }, "снятие картинки"},
      {"none given", [](EditingSession& s) { s.UseBackground({}); }, "снятие картинки"},
      {"whole", [](EditingSession& s) { s.SetBackgroundFit(BackgroundFit::Contain); }, "картинка целиком"},
      {"focus",
       [](EditingSession& s) {
         s.SetBackgroundFocus({10, 90});
       },
       "сдвиг картинки"},
      {"place", [](EditingSession& s) { s.SetCalendarPlace(CalendarPlace::TopLeft); }, "место календаря: вверху слева"},
      {"centre", [](EditingSession& s) { s.SetCalendarPlace(CalendarPlace::Center); }, "место календаря: в центре"},
      {"size", [](EditingSession& s) { s.SetCalendarScale(1); }, "размер календаря 1×"},
      {"role shows it", [](EditingSession& s) { s.SetShowsPicture(ColorRole::DayBackColor, true); },
       "картинка вместо цвета «фон цифр»"},
      {"role shows its colour", [](EditingSession& s) { s.SetShowsPicture(ColorRole::CalendarBackColor, false); },
       "цвет «задний фон» вместо картинки"},
  };
  session.ChooseTarget(PictureTarget::Of(*FindPhone("Sony Ericsson K700")));
  session.UseBackground({wide});
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const SessionState before = session.State();
    row.Step(session);
    const SessionState after = session.State();
    ASSERT_NE(after, before);
    EXPECT_EQ(session.UndoName(), row.UndoName);
    EXPECT_EQ(session.UndoCaption(), "Отменить: " + row.UndoName);
    // What every save and the preview are made of.
    EXPECT_EQ(session.Recipe().Background, after.Background);
    EXPECT_EQ(session.Recipe().Scheme, after.Calendar.Scheme);
    ASSERT_TRUE(session.HasPicture()) << "composed at once, so that it shows";
    EXPECT_EQ(session.ComposedRecipe(), session.Recipe());
    session.Undo();
    EXPECT_EQ(session.State(), before);
    EXPECT_EQ(session.ComposedRecipe().Background, before.Background) << "the picture shown follows the undo";
    EXPECT_EQ(session.ComposedRecipe().Scheme, before.Calendar.Scheme);
    session.Redo();
    EXPECT_EQ(session.State(), after);
    EXPECT_EQ(session.ComposedRecipe().Background, after.Background);
    session.Undo();
  }
  EXPECT_TRUE(dialogs.Errors.empty());
}

TEST_F(SessionBackground, StepsThatChangeNothingAreNoSteps) {
  session.RemoveBackground();
  EXPECT_FALSE(session.CanUndo());
  EXPECT_FALSE(session.HasPicture()) << "nothing to show, nothing composed";
  session.UseBackground({wide});
  session.SetBackgroundFit(BackgroundFit::Cover);
  session.SetCalendarPlace(CalendarPlace::Auto);
  session.SetShowsPicture(ColorRole::CalendarBackColor, true);
  session.Undo();
  EXPECT_TRUE(session.Background().Empty());
  EXPECT_FALSE(session.CanUndo());
}

TEST_F(SessionBackground, ADragIsOneStepHoweverManyMovesItMakes) {
  session.UseBackground({wide});
  session.BeginFocusDrag();
  for (const int dx : {5, 12, 30, 20}) session.DragFocus(dx, 3);
  session.EndFocusDrag();
  const FocusPoint dragged = session.Background().Focus;
  EXPECT_LT(dragged.X, 50) << "the picture follows the pointer: more of its left side shows";
  EXPECT_EQ(dragged.Y, 50) << "a picture the screen shows whole from top to bottom has nothing to move there";
  EXPECT_EQ(session.ComposedRecipe().Background.Focus, dragged) << "each move shows at once";
  EXPECT_EQ(session.UndoName(), FocusStepName);
  session.Undo();
  EXPECT_EQ(session.Background().Focus, (FocusPoint{50, 50}));
  EXPECT_EQ(session.UndoName(), "картинка «дача.jpg»") << "the moves were one step";
  session.Redo();
  EXPECT_EQ(session.Background().Focus, dragged);

  // A press and release without a move is no step, and neither is a drag of a picture shown whole.
  session.BeginFocusDrag();
  session.EndFocusDrag();
  EXPECT_EQ(session.UndoName(), FocusStepName);
  session.SetBackgroundFit(BackgroundFit::Contain);
  session.BeginFocusDrag();
  session.DragFocus(-40, 0);
  session.EndFocusDrag();
  EXPECT_EQ(session.Background().Focus, dragged);
  EXPECT_EQ(session.UndoName(), ContainFitStepName);
}

// A step begun during a drag, or an undo, ends the drag first: its moves stay one step of their own.
TEST_F(SessionBackground, AnotherStepEndsADragFirst) {
  session.UseBackground({wide});
  session.DragFocus(-20, 0);
  session.SetCalendarPlace(CalendarPlace::Bottom);
  session.Undo();
  EXPECT_EQ(session.UndoName(), FocusStepName);
  EXPECT_GT(session.Background().Focus.X, 50);
  session.DragFocus(30, 0);
  session.Undo();
  EXPECT_GT(session.Background().Focus.X, 50) << "the second drag taken back, the first kept";
  session.Undo();
  EXPECT_EQ(session.Background().Focus, (FocusPoint{50, 50}));
}

TEST(DraggedFocus, KeepsThePointerOnTheSamePartOfThePicture) {
  BackgroundPicture wide{"", 400, 160, {}};  // scaled to 200 x 80 on the T300's 101 x 80
  const ScreenSize t300{101, 80};
  const struct {
    const char* Name;
    FocusPoint Start;
    int Dx, Dy;
    FocusPoint Reached;
  } rows[] = {
      {"20 px of 200 is 10 per cent", {50, 50}, 20, 0, {40, 50}},
      {"the other way", {50, 50}, -20, 0, {60, 50}},
      {"no overflow down", {50, 50}, 0, 30, {50, 50}},
      {"stops where the edges meet", {50, 50}, 500, 0, {25, 50}},
      {"and at the other edge", {50, 50}, -500, 0, {75, 50}},
      {"a start past the edge moves at once", {0, 50}, -2, 0, {26, 50}},
      {"no shift, no change", {3, 97}, 0, 0, {3, 97}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(DraggedFocus(row.Start, row.Dx, row.Dy, wide, t300), row.Reached);
  }
  const BackgroundPicture tall{"", 80, 800, {}};  // scaled to 101 x 1010
  EXPECT_EQ(DraggedFocus({50, 50}, 10, -101, tall, t300), (FocusPoint{50, 60}));
}

// The year's files are made from the recipe the session gives, the picture behind the calendar
// with them; a recipe put on the session puts its background too, as one step.
TEST_F(SessionBackground, TheRecipeCarriesTheBackgroundBothWays) {
  session.UseBackground({wide});
  session.SetCalendarScale(2);
  session.SetShowsPicture(ColorRole::SundayBackColor, true);
  WallpaperRecipe recipe = session.Recipe();
  EXPECT_EQ(recipe.Background.Pictures.front(), wide);
  EXPECT_EQ(recipe.Background.CalendarScale, 2);
  EXPECT_TRUE(recipe.Scheme.ShowsPicture(ColorRole::SundayBackColor));

  const SessionState before = session.State();
  recipe.Background.Pictures.clear();
  recipe.Background.Place = CalendarPlace::Right;
  recipe.Scheme.SetShowsPicture(ColorRole::SundayBackColor, false);
  session.ApplyRecipe(LinkStepName, recipe);
  EXPECT_TRUE(session.Background().Empty());
  EXPECT_EQ(session.Background().Place, CalendarPlace::Right);
  EXPECT_FALSE(session.Model().Scheme().ShowsPicture(ColorRole::SundayBackColor));
  session.Undo();
  EXPECT_EQ(session.State(), before);
}

TEST(CalendarPlaceCaption, EveryPlaceHasItsWords) {
  std::vector<std::string> seen;
  for (const CalendarPlace place : AllCalendarPlaces) {
    const std::string caption = CalendarPlaceCaption(place);
    EXPECT_FALSE(caption.empty());
    EXPECT_EQ(std::count(seen.begin(), seen.end(), caption), 0) << caption;
    seen.push_back(caption);
  }
  EXPECT_EQ(CalendarPlaceStepName(CalendarPlace::BottomRight), "место календаря: внизу справа");
  EXPECT_EQ(CalendarPlaceStepName(CalendarPlace::Right), "место календаря: справа");
  EXPECT_EQ(CalendarPlaceStepName(CalendarPlace::Auto), "место календаря: авто");
}

}  // namespace
}  // namespace tarvin
