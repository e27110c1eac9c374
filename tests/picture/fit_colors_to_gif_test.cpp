// "Подогнать цвета под телефон": roles, marks and their on-screen previews take the colours the
// GIF holds; nothing else changes, and neither do the GIF's bytes.
#include "picture/fit_colors_to_gif.h"

#include <gtest/gtest.h>

#include "picture/compose_picture.h"
#include "support/model_snapshot.h"
#include "support/scripted_environment.h"

namespace tarvin {
namespace {

using testing::FixedClock;
using testing::ModelSnapshot;
using testing::TakeSnapshot;

std::vector<std::uint8_t> SavedGif(const CalendarModel& model) {
  CalendarPicture picture;
  ComposePicture(model, picture);
  return EncodeCalendarGif(picture);
}

constexpr TColor Maroon102 = MakeColor(102, 0, 0);
constexpr TColor Grey153 = MakeColor(153, 153, 153);

class FitColorsToGifTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model.panelselected(19);                              // day 14
    model.Cell(19).BackColor = MakeColor(0, 170, 0);      // a green mark
    model.Cell(19).TextColor = MakeColor(250, 250, 250);  // and a light text mark
    model.Cell(1).TextColor = MakeColor(10, 200, 130);    // an empty cell: this text is drawn nowhere
    model.SetRoleColor(ColorRole::CalendarBackColor, SystemColorBase + 15);
    model.SetGridBackColor(SystemColorBase + 15);
  }

  FixedClock clock{{2025, 2, 14}};
  CalendarModel model{clock};
};

TEST_F(FitColorsToGifTest, RolesAndMarksTakeTheColoursOfTheFileAndNothingElseChanges) {
  ModelSnapshot expected = TakeSnapshot(model);
  const std::vector<std::uint8_t> before = SavedGif(model);

  FitColorsToGif(model);

  const auto role = [](ColorRole r) { return static_cast<std::size_t>(r); };
  expected.Roles[role(ColorRole::WeekdayBackColor)] = Grey153;
  expected.Roles[role(ColorRole::SundayColor)] = Maroon102;
  // The system's button face (240, 240, 240) becomes the plain colour the cube saves for it.
  expected.Roles[role(ColorRole::CalendarBackColor)] = MakeColor(204, 204, 204);
  expected.GridBackColor = MakeColor(204, 204, 204);
  for (int row = 1; row < DaysInWeek; ++row) expected.NameCellColors[static_cast<std::size_t>(2 * (row - 1))] = Grey153;
  expected.NameCellColors[2 * (DaysInWeek - 1) + 1] = Maroon102;
  for (int cell = DaysInWeek; cell <= DayCellCount; cell += DaysInWeek) {
    expected.Cells[static_cast<std::size_t>(cell - 1)].TextColor = Maroon102;
  }
  expected.Cells[18].BackColor = MakeColor(0, 153, 0);
  expected.Cells[18].TextColor = MakeColor(204, 204, 204);
  expected.Cells[0].TextColor = MakeColor(0, 153, 102);
  EXPECT_EQ(TakeSnapshot(model), expected);

  EXPECT_EQ(SavedGif(model), before) << "the GIF's bytes stay the same";
  FitColorsToGif(model);
  EXPECT_EQ(TakeSnapshot(model), expected) << "fitted colours fit already";
}

// A role whose every cell carries a mark of its kind shows nowhere in the picture, yet it is
// fitted, so that it reads right again when the marks go.
TEST_F(FitColorsToGifTest, ARoleThePictureDoesNotShowIsFittedToo) {
  model.SetRoleColor(ColorRole::DigitColor, MakeColor(100, 100, 100));
  for (int cell = 1; cell <= DayCellCount; ++cell) {
    if (!IsSundayCell(cell)) model.Cell(cell).TextColor = MakeColor(0, 0, 0);
  }
  FitColorsToGif(model);
  EXPECT_EQ(model.RoleColor(ColorRole::DigitColor), MakeColor(102, 102, 102));
  EXPECT_EQ(model.Cell(2).TextColor, MakeColor(0, 0, 0));
}

}  // namespace
}  // namespace tarvin
