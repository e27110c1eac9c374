// The submenu "Телефон" of "Картинка": the presets by maker and "Другой размер...", the picture
// area, the saved GIF and the year following the phone chosen, the window growing for a larger
// picture, and the choice kept in a settings file of the test's own between windows.
#include <gtest/gtest.h>

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/ini_settings_store.h"
#include "app/main_window.h"
#include "app/picture_area.h"
#include "picture/compose_picture.h"
#include "picture/gif_export.h"
#include "support/giflib_decoder.h"
#include "support/preset_index.h"
#include "support/scratch_folder.h"
#include "support/scripted_environment.h"

namespace tarvin {
namespace {

using testing::PresetIndex;
using testing::FixedClock;
using testing::ScratchFolder;
using testing::ScriptedDialogs;

std::string PresetItem(std::string_view model) { return "Phone" + std::to_string(PresetIndex(model) + 1); }

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  return {bytes.begin(), bytes.end()};
}

class PhoneMenu : public ::testing::Test {
 protected:
  void SetUp() override { OpenWindow(); }

  // A new window over the same settings file, as at the next start.
  void OpenWindow() {
    form.reset();
    form = std::make_unique<TForm1>(dialogs, clock, setting);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  template <typename Widget = QWidget>
  Widget* Find(const std::string& name) {
    auto* widget = form->findChild<Widget*>(QString::fromStdString(name));
    EXPECT_NE(widget, nullptr) << "no control " << name;
    return widget;
  }
  void Choose(const std::string& item) {
    if (auto* action = Find<QAction>(item)) action->trigger();
  }
  void Click(const std::string& name) {
    if (QWidget* widget = Find(name)) QTest::mouseClick(widget, Qt::LeftButton);
  }
  // The names of the ticked items of "Телефон".
  std::vector<std::string> Ticked() {
    std::vector<std::string> names;
    for (QAction* action : form->findChildren<QAction*>()) {
      if (action->isCheckable() && action->isChecked()) names.push_back(action->objectName().toStdString());
    }
    return names;
  }
  CalendarPicture ComposedFor(const PictureLayout& layout) const {
    CalendarPicture picture;
    ComposePicture(form->Model(), layout, picture);
    return picture;
  }
  std::vector<std::uint8_t> SaveGif(const std::string& name) {
    const std::string path = scratch.File(name);
    dialogs.FileAnswers = {path};
    Click("Button6");
    return ReadFile(path);
  }

  ScratchFolder scratch;
  IniSettingsStore setting{QString::fromStdString(scratch.File("tarvin.ini"))};
  FixedClock clock{{2025, 2, 14}};
  ScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form;
};

TEST_F(PhoneMenu, HoldsThePresetsByMakerTheT300FirstThenAnotherSize) {
  QMenu* picture = nullptr;
  for (QAction* menu : form->menuBar()->actions()) {
    if (QString(menu->text()).remove(QLatin1Char('&')) == QStringLiteral("Картинка")) picture = menu->menu();
  }
  ASSERT_NE(picture, nullptr);
  QAction* phone = picture->actions().value(0);
  ASSERT_NE(phone, nullptr);
  EXPECT_EQ(phone->objectName().toStdString(), "PhoneMenu");
  EXPECT_EQ(phone->text().toStdString(), "Телефон");
  ASSERT_NE(phone->menu(), nullptr);
  const QList<QAction*> makers = phone->menu()->actions();
  ASSERT_GE(makers.size(), 3);
  EXPECT_EQ(makers.front()->text().toStdString(), "Sony Ericsson");
  QMenu* first = makers.front()->menu();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->actions().front()->objectName().toStdString(), "Phone1");
  EXPECT_EQ(first->actions().front()->text().toStdString(), "T300 / T302 / T306 — 101 × 80");
  EXPECT_TRUE(makers[makers.size() - 2]->isSeparator());
  EXPECT_EQ(makers.back()->objectName().toStdString(), "OtherScreen");
  EXPECT_EQ(makers.back()->text().toStdString(), "Другой размер...");

  // Each preset once, under its maker, in the table's order.
  std::vector<std::string> listed;
  for (QAction* maker : makers) {
    if (maker->menu() == nullptr) continue;
    for (QAction* item : maker->menu()->actions()) {
      EXPECT_TRUE(item->isCheckable());
      listed.push_back(maker->text().toStdString() + " " + item->text().toStdString());
    }
  }
  std::vector<std::string> expected;
  for (const PhonePreset& preset : PhonePresets()) {
    expected.push_back(preset.Name() + " — " + std::to_string(preset.Width) + " × " + std::to_string(preset.Height));
  }
  EXPECT_EQ(listed, expected);
}

TEST_F(PhoneMenu, TheT300IsTheDefaultAndItsPictureAndGifStayAsTheyWere) {
  EXPECT_EQ(Ticked(), std::vector<std::string>{"Phone1"});
  EXPECT_EQ(form->Target().Layout, PictureLayout::T300());
  EXPECT_EQ(form->centralWidget()->size(), QSize(364, 172));
  Click("Button1");
  CalendarPicture t300;
  ComposePicture(form->Model(), t300);
  EXPECT_EQ(Find<PictureArea>("Image1")->Picture(), t300);
  EXPECT_EQ(SaveGif("t300.gif"), EncodeCalendarGif(t300));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(scratch.File("tarvin.ini")))) << "nothing chosen, nothing kept";
}

TEST_F(PhoneMenu, APresetSetsThePicturesSizeTheSavedGifsAndTheWindowsGrowth) {
  struct Row {
    const char* Model;
    int Width, Height;
    QSize Client;  // the T300's 364 x 172, grown by as much as the picture is larger
  } const rows[] = {
      {"K700", 176, 220, {255 + 178 + 4, 172 + 140}},
      {"T610 / T616", 128, 160, {364 + 25, 172 + 80}},
      {"3510i", 96, 65, {364, 172}},
      {"T300 / T302 / T306", 101, 80, {364, 172}},
  };
  Click("Button1");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Model);
    Choose(PresetItem(row.Model));
    EXPECT_EQ(Ticked(), std::vector<std::string>{PresetItem(row.Model)});
    EXPECT_EQ(Find("Image1")->size(), QSize(row.Width, row.Height));
    EXPECT_EQ(Find("Panel1")->geometry(), QRect(255, 4, row.Width + 2, row.Height + 2));
    EXPECT_EQ(form->centralWidget()->size(), row.Client);
    EXPECT_EQ(form->size(), form->minimumSize());
    const int below = 4 + row.Height + 2;
    EXPECT_EQ(Find("Button1")->y(), std::max(94, below + 8));
    EXPECT_EQ(Find("Button6")->y(), std::max(140, below + 54));
    // The picture composed already follows the phone; so does the next one.
    const CalendarPicture expected = ComposedFor(PictureLayout::ForScreen(row.Width, row.Height));
    EXPECT_EQ(Find<PictureArea>("Image1")->Picture(), expected);
    EXPECT_EQ(Find<PictureArea>("Image1")->ShownImage().size(), QSize(row.Width, row.Height));
    Click("Button1");
    EXPECT_EQ(Find<PictureArea>("Image1")->Picture(), expected);
    const std::vector<std::uint8_t> gif = SaveGif(std::string(row.Model).substr(0, 4) + ".gif");
    EXPECT_EQ(gif, EncodeCalendarGif(expected));
    const testing::DecodedGif decoded = testing::DecodeWithGiflib(gif);
    EXPECT_EQ(decoded.ScreenWidth, row.Width);
    EXPECT_EQ(decoded.ScreenHeight, row.Height);
  }
  EXPECT_TRUE(dialogs.Errors.empty());
}

TEST_F(PhoneMenu, TheChoiceSurvivesANewWindowOverTheSameSettings) {
  Choose(PresetItem("K750 / W800"));
  OpenWindow();
  EXPECT_EQ(Ticked(), std::vector<std::string>{PresetItem("K750 / W800")});
  EXPECT_EQ(form->Target().PresetName, FindPhone("K750")->Name());
  EXPECT_EQ(Find("Image1")->size(), QSize(176, 220));

  dialogs.ScreenAnswers = {ScreenSize{200, 150}};
  Choose("OtherScreen");
  OpenWindow();
  EXPECT_EQ(Ticked(), std::vector<std::string>{"OtherScreen"});
  EXPECT_FALSE(form->Target().PresetName.has_value());
  EXPECT_EQ(form->Target().Layout, PictureLayout::ForScreen(200, 150));

  // A window given no settings keeps nothing and starts with the T300.
  ScriptedDialogs others;
  const TForm1 unkept(others, clock);
  EXPECT_EQ(unkept.Target().Layout, PictureLayout::T300());
}

TEST_F(PhoneMenu, SettingsThatNameNothingKnownGiveTheT300) {
  const struct {
    const char* Name;
    const char* Content;
  } rows[] = {
      {"an unknown phone", "[phone]\npreset=Nokia 9999\n"},
      {"a size too small", "[phone]\nscreen=20x20\n"},
      {"a size that is no size", "[phone]\nscreen=176xABC\n"},
      {"garbage", "\x01\x02[[[=\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    scratch.Write("tarvin.ini", row.Content);
    OpenWindow();
    EXPECT_EQ(form->Target().Layout, PictureLayout::T300());
    EXPECT_EQ(Ticked(), std::vector<std::string>{"Phone1"});
  }
}

TEST_F(PhoneMenu, ASizeKeptInEitherWayOfWritingItIsRead) {
  for (const char* kept : {"176x220", "176 × 220"}) {
    SCOPED_TRACE(kept);
    scratch.Write("tarvin.ini", std::string("[phone]\nscreen=") + kept + "\n");
    OpenWindow();
    EXPECT_EQ(form->Target(), PictureTarget::OfScreen(ScreenSize{176, 220}));
    EXPECT_EQ(Ticked(), std::vector<std::string>{"OtherScreen"});
  }
}

TEST_F(PhoneMenu, AnotherSizeIsTakenWhenTheDesignFitsAndRefusedWithTheLayoutsMessage) {
  Click("Button1");
  dialogs.ScreenAnswers = {ScreenSize{150, 120}};
  Choose("OtherScreen");
  ASSERT_EQ(dialogs.ScreenPresets.size(), 1u);
  EXPECT_EQ(dialogs.ScreenPresets[0], (ScreenSize{101, 80})) << "opens with the screen chosen";
  EXPECT_EQ(form->Target().Layout, PictureLayout::ForScreen(150, 120));
  EXPECT_EQ(Find<PictureArea>("Image1")->Picture().Width(), 150);
  EXPECT_EQ(Ticked(), std::vector<std::string>{"OtherScreen"});
  EXPECT_TRUE(dialogs.Errors.empty());

  const ScreenSize refused[] = {{50, 50}, {5000, 100}};
  for (const ScreenSize& size : refused) {
    SCOPED_TRACE(size.Width);
    std::string message;
    try {
      PictureLayout::ForScreen(size.Width, size.Height);
    } catch (const ScreenSizeError& error) {
      message = error.what();
    }
    ASSERT_FALSE(message.empty());
    dialogs.ScreenAnswers = {size};
    Choose(PresetItem("K700"));
    Choose("OtherScreen");
    ASSERT_FALSE(dialogs.Errors.empty());
    EXPECT_EQ(dialogs.Errors.back(), message);
    EXPECT_EQ(form->Target().Layout, PictureLayout::ForScreen(176, 220)) << "the phone chosen stays";
    EXPECT_EQ(Ticked(), std::vector<std::string>{PresetItem("K700")});
    EXPECT_EQ(Find<PictureArea>("Image1")->Picture().Width(), 176);
  }

  dialogs.ScreenAnswers = {std::nullopt};
  Choose("OtherScreen");
  EXPECT_EQ(form->Target().Layout, PictureLayout::ForScreen(176, 220)) << "Cancel changes nothing";
  EXPECT_EQ(Ticked(), std::vector<std::string>{PresetItem("K700")});
}

TEST_F(PhoneMenu, TheYearIsWrittenForThePhoneChosen) {
  Choose(PresetItem("K700"));
  YearExportChoice choice{2025, scratch.File("год"), false, "", false};
  dialogs.YearAnswers = {choice};
  Choose("N16");
  for (int wait = 0; wait < 500 && form->Busy(); ++wait) QTest::qWait(10);
  const std::vector<std::uint8_t> march = ReadFile(scratch.File("год/мар-2025.gif"));
  ASSERT_FALSE(march.empty()) << (dialogs.Errors.empty() ? "" : dialogs.Errors.back());
  const testing::DecodedGif decoded = testing::DecodeWithGiflib(march);
  EXPECT_EQ(decoded.ScreenWidth, 176);
  EXPECT_EQ(decoded.ScreenHeight, 220);
}

}  // namespace
}  // namespace tarvin
