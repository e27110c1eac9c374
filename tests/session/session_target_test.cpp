// The target under the session: a preset or another size chosen, the picture composed again for
// it, the choice kept in the settings store and read back at the next start, and the title.
#include <gtest/gtest.h>

#include <deque>
#include <span>
#include <string>

#include "model/edit_history.h"
#include "picture/compose_picture.h"
#include "session/kept_target.h"
#include "session/window_title.h"
#include "session_fixture.h"
#include "support/preset_index.h"

namespace tarvin {
namespace {

using testing::MemorySettings;
using testing::PresetIndex;
using testing::SessionTest;

using SessionTarget = SessionTest;

// Picking a preset must recompose the picture from the snapshot composed earlier and not from the
// month shown now, using the layout for a 176 × 220 screen. The store must then hold the preset
// key with the phone's full name.
TEST_F(SessionTarget, APresetIsChosenKeptAndThePictureComposedAgainForIt) {
  EXPECT_TRUE(session.Target().IsDefault());
  session.Compose();
  const CalendarSnapshot composedFrom = session.Model().Snapshot();
  // ComposedFrom still holds the earlier month, so moving the month here must not change the
  // picture that is composed again for the new target.
  session.NextMonth();  // the picture stays the month it was composed from
  session.ChoosePreset(PresetIndex("K700"));
  EXPECT_EQ(session.Target(), PictureTarget::Of(*FindPhone("K700")));
  CalendarPicture expected;
  ComposePicture(session.ComposedFrom(), PictureLayout::ForScreen(176, 220), expected);
  // The snapshot composed from must match the one taken before NextMonth, selection aside.
  EXPECT_TRUE(SameApartFromSelection(session.ComposedFrom().Snapshot(), composedFrom));
  EXPECT_EQ(session.Picture(), expected);
  // Comparing the whole map proves the store holds the preset key alone, with no screen key beside
  // it.
  EXPECT_EQ(settings.Values, (std::map<std::string, std::string>{{PresetSettingKey, "Sony Ericsson K700"}}));

  // A session built over the same store reads the kept choice back when it is constructed.
  const EditingSession next(dialogs, clock, &settings);
  EXPECT_EQ(next.Target(), session.Target());
}

// The size is accepted when typed without blanks as "150x120". The dialog is offered the preset's
// current size in the spaced form, and the store keeps the new size in that same form.
TEST_F(SessionTarget, AnotherSizeOpensWithTheSizeChosenAndIsKeptAsTheWindowWritesSizes) {
  session.ChoosePreset(PresetIndex("K700"));
  dialogs.ScreenAnswers = {"150x120"};
  session.ChooseOtherScreen();
  // The only suggestion offered is the size the K700 target already has.
  EXPECT_EQ(dialogs.ScreenPresets, std::vector<std::string>{"176 × 220"});
  EXPECT_EQ(session.Target(), PictureTarget::OfScreen(ScreenSize{150, 120}));
  // The preset key written by ChoosePreset above is gone, so the store never holds a preset and a
  // screen size together.
  EXPECT_EQ(settings.Values, (std::map<std::string, std::string>{{ScreenSettingKey, "150 × 120"}}));
  EXPECT_EQ(EditingSession(dialogs, clock, &settings).Target(), session.Target());
  EXPECT_TRUE(dialogs.Errors.empty());
}

// "Другой размер..." with the K700 chosen: what the person types in turn, and what comes of it.
// A size refused keeps the dialog open with the layout's or the reader's message; the preset stays
// a preset, with its display, unless another size is taken.
TEST_F(SessionTarget, ASizeRefusedKeepsTheDialogOpenAndThePresetStaysUnlessAnotherIsTaken) {
  // Expectations use the same refusal wording the dialog is given, so a row checks which texts
  // were refused and in what order, not how the message reads.
  const auto refusal = [](const std::string& typed) { return ScreenSizeRefusal(typed); };
  const PictureTarget k700 = PictureTarget::Of(*FindPhone("K700"));
  // Typed holds answers in turn, with nullopt standing for Cancel. Refusals holds the messages
  // expected in order, and Expected is the target left at the end.
  const struct {
    const char* Name;
    std::deque<std::optional<std::string>> Typed;
    std::vector<std::string> Refusals;
    PictureTarget Expected;
  } rows[] = {
      {"nothing", {"0 × 0", std::nullopt}, {refusal("0 × 0")}, k700},
      {"too small, then Cancel", {"50 × 50", std::nullopt}, {refusal("50 × 50")}, k700},
      {"too large", {"5000 × 100", std::nullopt}, {refusal("5000 × 100")}, k700},
      {"letters", {"176 × abc", "широкий", std::nullopt}, {refusal("176 × abc"), refusal("широкий")}, k700},
      {"the size it has", {"176 × 220"}, {}, k700},
      {"a refusal, then a size", {"abc", "240x320"}, {refusal("abc")}, PictureTarget::OfScreen(ScreenSize{240, 320})},
  };
  // Each row starts again from the K700 and clears earlier refusals. The check that every answer
  // was used proves the dialog reopened after each refusal until a size was taken or Cancel was
  // chosen. Typing the preset's own size keeps it a preset.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    session.ChoosePreset(PresetIndex("K700"));
    dialogs.ScreenRefusals.clear();
    dialogs.ScreenAnswers = row.Typed;
    session.ChooseOtherScreen();
    EXPECT_EQ(dialogs.ScreenRefusals, row.Refusals);
    EXPECT_EQ(session.Target(), row.Expected);
    EXPECT_TRUE(dialogs.ScreenAnswers.empty());
  }
  // A refused text appears quoted in guillemets inside its message.
  EXPECT_NE(refusal("176 × abc").find("«176 × abc»"), std::string::npos) << "letters are refused with a word";
  EXPECT_NE(refusal("50 × 50").find("слишком мал"), std::string::npos);
  EXPECT_TRUE(dialogs.Errors.empty());
}

// With no store the session still starts at the default and takes a choice for its own lifetime.
TEST_F(SessionTarget, WithoutAStoreTheT300IsTheTargetAndAChoiceLastsTheRun) {
  EditingSession unkept(dialogs, clock);
  EXPECT_TRUE(unkept.Target().IsDefault());
  unkept.ChoosePreset(PresetIndex("K700"));
  EXPECT_EQ(unkept.Target().PresetName, FindPhone("K700")->Name());
}

// A kept preset name is matched even in a short lower-case form. An unknown name gives the default
// even when a valid size is also kept, so the preset key decides first. Sizes are read with or
// without blanks, and a size too small or not numeric gives the default.
TEST(KeptTarget, WhatTheStoreHoldsGivesATargetOrTheT300) {
  const struct {
    const char* Name;
    std::map<std::string, std::string> Values;
    PictureTarget Expected;
  } rows[] = {
      {"nothing kept", {}, PictureTarget::Default()},
      {"a preset", {{PresetSettingKey, "Sony Ericsson K700"}}, PictureTarget::Of(*FindPhone("K700"))},
      {"a preset in another spelling", {{PresetSettingKey, "k700"}}, PictureTarget::Of(*FindPhone("K700"))},
      {"an unknown phone", {{PresetSettingKey, "Nokia 9999"}}, PictureTarget::Default()},
      {"an unknown phone beside a size",
       {{PresetSettingKey, "Nokia 9999"}, {ScreenSettingKey, "176x220"}},
       PictureTarget::Default()},
      {"a size as earlier versions kept it",
       {{ScreenSettingKey, "176x220"}},
       PictureTarget::OfScreen(ScreenSize{176, 220})},
      {"a size as it is kept now", {{ScreenSettingKey, "176 × 220"}}, PictureTarget::OfScreen(ScreenSize{176, 220})},
      {"a size too small", {{ScreenSettingKey, "20x20"}}, PictureTarget::Default()},
      {"a size that is no size", {{ScreenSettingKey, "176xABC"}}, PictureTarget::Default()},
  };
  // A fresh store is built for each row, so no row sees another row's values.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    MemorySettings store;
    store.Values = row.Values;
    EXPECT_EQ(KeptTarget(store), row.Expected);
  }
}

// The default target keeps the program's own title, while phones and sizes typed by hand are named
// with the version. A size typed by hand stays a screen size even when it matches the T300's.
TEST(WindowTitle, NamesThePhoneOrTheScreenAndKeepsTheProgramsOwnForTheT300) {
  const std::string version = TARVIN_VERSION;
  const struct {
    const char* Name;
    PictureTarget Target;
    std::string Expected;
  } rows[] = {
      {"the T300", PictureTarget::Default(), ApplicationTitle},
      {"another phone", PictureTarget::Of(*FindPhone("K700")), "Тарвин для Sony Ericsson K700 v " + version},
      {"a phone of another maker", PictureTarget::Of(*FindPhone("6230")), "Тарвин для Nokia 6230 v " + version},
      {"a size given by hand", PictureTarget::OfScreen(ScreenSize{176, 220}),
       "Тарвин для экрана 176 × 220 v " + version},
      {"the T300's size given by hand, whose display is not known", PictureTarget::OfScreen(ScreenSize{101, 80}),
       "Тарвин для экрана 101 × 80 v " + version},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(WindowTitle(row.Target), row.Expected);
  }
}

// The title is computed from the current target, so it changes as soon as a preset is chosen.
TEST_F(SessionTarget, TheTitleFollowsTheChoice) {
  EXPECT_EQ(session.Title(), ApplicationTitle);
  session.ChoosePreset(PresetIndex("K700"));
  EXPECT_EQ(session.Title(), WindowTitle(session.Target()));
}

}  // namespace
}  // namespace tarvin
