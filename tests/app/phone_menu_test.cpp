// The submenu "Телефон" of "Картинка": the presets by maker and "Другой размер...", the picture
// area, the saved GIF and the year following the phone chosen, the window growing for a larger
// picture, and the choice kept in a settings file of the test's own between windows.
#include <gtest/gtest.h>

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/gif_preview_window.h"
#include "app/ini_settings_store.h"
#include "app/main_window.h"
#include "app/picture_area.h"
#include "picture/compose_picture.h"
#include "picture/gif_export.h"
#include "shown_picture.h"
#include "support/giflib_decoder.h"
#include "support/preset_index.h"
#include "support/scratch_folder.h"
#include "support/scripted_environment.h"

namespace tarvin {
namespace {

using testing::FixedClock;
using testing::PresetIndex;
using testing::ScratchFolder;
using testing::ScriptedDialogs;

// Preset actions are named "Phone" followed by the 1-based table index; for example, index 0
// becomes "Phone1".
std::string PresetItem(std::string_view model) { return "Phone" + std::to_string(PresetIndex(model) + 1); }

// Returns an empty vector when the file cannot be opened, so a file that was never written reads
// as empty.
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
    // The old window is destroyed before the new one is built over the same settings store.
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
    // findChildren searches recursively, so it also collects the actions inside each maker's
    // submenu.
    for (QAction* action : Find<QAction>("PhoneMenu")->menu()->findChildren<QAction*>()) {
      if (action->isCheckable() && action->isChecked()) names.push_back(action->objectName().toStdString());
    }
    return names;
  }
  CalendarPicture ComposedFor(const PictureLayout& layout) const {
    CalendarPicture picture;
    ComposePicture(form->Model(), layout, picture);
    return picture;
  }
  // The scripted file dialog answers with the path, Button6 saves to it, and the bytes are read
  // back. The result is empty if nothing was written.
  std::vector<std::uint8_t> SaveGif(const std::string& name) {
    const std::string path = scratch.File(name);
    dialogs.FileAnswers = {path};
    Click("Button6");
    return ReadFile(path);
  }

  // The scratch folder is declared first, so it exists before the settings store gets its file
  // path. The form is declared last, so it is destroyed before the dialogs, clock and store that
  // it was given.
  ScratchFolder scratch;
  IniSettingsStore setting{QString::fromStdString(scratch.File("tarvin.ini"))};
  FixedClock clock{{2025, 2, 14}};
  ScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form;
};

TEST_F(PhoneMenu, HoldsThePresetsByMakerTheT300FirstThenAnotherSize) {
  QMenu* picture = nullptr;
  for (QAction* menu : form->menuBar()->actions()) {
    // Menu titles are compared with the '&' markers removed.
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
  // The last two entries are a separator and "Другой размер...", so the menu has at least one
  // maker before them.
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
    // The match requires each preset's Name() to be the maker's title, a space, and the model,
    // exactly as the menu shows it.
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
  EXPECT_EQ(testing::ShownPicture(*Find<PictureArea>("Image1")), t300);
  EXPECT_EQ(SaveGif("t300.gif"), EncodeCalendarGif(t300));
  // No phone was chosen, so no settings file may exist yet.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(scratch.File("tarvin.ini")))) << "nothing chosen, nothing kept";
}

TEST_F(PhoneMenu, APresetSetsThePicturesSizeTheSavedGifsAndTheWindowsGrowth) {
  // The T300's client area is 364 x 172. A taller picture stands beside the controls with 4
  // pixels right of its frame and 7 below, the buttons moved under the controls (their bottom
  // at 172 + 25 + 7); a lower one leaves the buttons under itself.
  struct Row {
    // Worked from the numbers: the K700's panel is 178 by 222. The client width is 255 + 178 + 4 =
    // 437 and the height is 4 + 222 + 7 = 233. The T610's panel bottom is 4 + 162 = 166, so the
    // moved buttons set the height at 204. For the 3510i, the panel bottom 71 stays above the
    // Button1 at 94, so the buttons stay where they are.
    const char* Model;
    int Width, Height;
    QSize Client;
    QPoint Button1, Button6;
  } const rows[] = {
      {"K700", 176, 220, {255 + 178 + 4, 4 + 222 + 7}, {8, 172}, {148, 172}},
      {"T610 / T616", 128, 160, {255 + 130 + 4, 172 + 25 + 7}, {8, 172}, {148, 172}},
      {"3510i", 96, 65, {364, 172}, {255, 94}, {255, 140}},
      {"T300 / T302 / T306", 101, 80, {364, 172}, {255, 94}, {255, 140}},
  };
  // Composing a picture first makes each preset change redraw a picture that already exists.
  Click("Button1");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Model);
    Choose(PresetItem(row.Model));
    EXPECT_EQ(Ticked(), std::vector<std::string>{PresetItem(row.Model)});
    EXPECT_EQ(Find("Image1")->size(), QSize(row.Width, row.Height));
    EXPECT_EQ(Find("Panel1")->geometry(), QRect(255, 4, row.Width + 2, row.Height + 2));
    EXPECT_EQ(form->centralWidget()->size(), row.Client);
    EXPECT_EQ(form->size(), form->minimumSize());
    EXPECT_EQ(Find("Button1")->pos(), row.Button1);
    EXPECT_EQ(Find("Button6")->pos(), row.Button6);
    // The picture composed already follows the phone; so does the next one.
    const CalendarPicture expected = ComposedFor(PictureLayout::ForScreen(row.Width, row.Height));
    EXPECT_EQ(testing::ShownPicture(*Find<PictureArea>("Image1")), expected);
    EXPECT_EQ(Find<PictureArea>("Image1")->ShownImage().size(), QSize(row.Width, row.Height));
    Click("Button1");
    EXPECT_EQ(testing::ShownPicture(*Find<PictureArea>("Image1")), expected);
    // The first four characters ("K700", "T610", "3510", "T300") give each row its own file.
    const std::vector<std::uint8_t> gif = SaveGif(std::string(row.Model).substr(0, 4) + ".gif");
    EXPECT_EQ(gif, EncodeCalendarGif(expected));
    // The GIF is decoded by giflib, independently of the program, and its logical screen must
    // match the phone's size.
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
  // The preset is looked up under a shorter name than the menu uses, and its Name() must equal the
  // one that was saved.
  EXPECT_EQ(form->Target().PresetName, FindPhone("K750")->Name());
  EXPECT_EQ(Find("Image1")->size(), QSize(176, 220));

  dialogs.ScreenAnswers = {"200 × 150"};
  Choose("OtherScreen");
  OpenWindow();
  EXPECT_EQ(Ticked(), std::vector<std::string>{"OtherScreen"});
  EXPECT_FALSE(form->Target().PresetName.has_value());
  EXPECT_EQ(form->Target().Layout, PictureLayout::ForScreen(200, 150));

  // A window given no settings keeps nothing and starts with the T300.
  ScriptedDialogs others;
  // A window built without a settings store.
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
  // Each row overwrites tarvin.ini before opening a new window, so no row inherits another's
  // content.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    scratch.Write("tarvin.ini", row.Content);
    OpenWindow();
    EXPECT_EQ(form->Target().Layout, PictureLayout::T300());
    EXPECT_EQ(Ticked(), std::vector<std::string>{"Phone1"});
  }
}

// The dialog opens with the size chosen; a size it refuses keeps it open, and the phone chosen stays
// until another size is taken.
TEST_F(PhoneMenu, AnotherSizeIsTakenWhenTheDesignFitsAndTheDialogSaysWhyNot) {
  Click("Button1");
  dialogs.ScreenAnswers = {"150 × 120"};
  Choose("OtherScreen");
  // ScreenPresets records the text the dialog opened with, which is the T300's size, since that
  // was the phone chosen.
  EXPECT_EQ(dialogs.ScreenPresets, std::vector<std::string>{"101 × 80"}) << "opens with the screen chosen";
  EXPECT_EQ(form->Target().Layout, PictureLayout::ForScreen(150, 120));
  EXPECT_EQ(testing::ShownPicture(*Find<PictureArea>("Image1")).Width(), 150);
  EXPECT_EQ(Ticked(), std::vector<std::string>{"OtherScreen"});
  EXPECT_EQ(form->windowTitle().toStdString(), form->Session().Title());

  Choose(PresetItem("K700"));
  // The first two answers are refused inside the dialog and recorded as refusals; the empty third
  // answer cancels it.
  dialogs.ScreenAnswers = {"50 × 50", "abc", std::nullopt};
  Choose("OtherScreen");
  EXPECT_EQ(dialogs.ScreenRefusals.size(), 2u);
  EXPECT_TRUE(dialogs.Errors.empty()) << "said in the dialog, not after it";
  EXPECT_EQ(form->Target().Layout, PictureLayout::ForScreen(176, 220)) << "the phone chosen stays";
  EXPECT_EQ(Ticked(), std::vector<std::string>{PresetItem("K700")});
  EXPECT_EQ(testing::ShownPicture(*Find<PictureArea>("Image1")).Width(), 176);
}

// The window stays on the screen whatever the picture's size: a larger picture scrolls inside
// the picture area at 1:1 and the buttons stay where a click reaches them. Run on a 1280 x 1024
// screen as well as on the platform's own.
TEST_F(PhoneMenu, APictureLargerThanTheScreenScrollsInsideAWindowThatFits) {
  dialogs.ScreenAnswers = {"4096 × 4096"};
  Choose("OtherScreen");
  Click("Button1");
  // Lets the pending resize and move events run before the geometry is read.
  QTest::qWait(0);
  const QRect available = form->screen()->availableGeometry();
  SCOPED_TRACE("screen " + std::to_string(available.width()) + " x " + std::to_string(available.height()));
  EXPECT_TRUE(available.contains(form->frameGeometry())) << "the window runs off the screen";
  for (const char* name : {"Button1", "Button6"}) {
    QWidget* button = Find(name);
    EXPECT_TRUE(button->isVisible() && button->isEnabled()) << name;
    // The button's rectangle in screen coordinates, so it can be compared with the available
    // screen area.
    const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
    EXPECT_TRUE(available.contains(onScreen)) << name << " is off the screen";
  }
  auto* area = Find<PictureArea>("Image1");
  ASSERT_EQ(area->ShownImage().size(), QSize(4096, 4096));
  EXPECT_LT(area->width(), 4096);
  EXPECT_LT(area->height(), 4096);

  // Scrolled to the far corner, the area shows the picture's pixels there, one for one.
  const QList<QScrollBar*> bars = area->findChildren<QScrollBar*>();
  ASSERT_EQ(bars.size(), 2);
  for (QScrollBar* bar : bars) {
    EXPECT_TRUE(bar->isVisible());
    bar->setValue(bar->maximum());
  }
  const QPoint offset = area->ScrollOffset();
  EXPECT_GT(offset.x(), 0);
  EXPECT_GT(offset.y(), 0);
  const QImage shown = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QScrollBar* across = bars[0]->orientation() == Qt::Horizontal ? bars[0] : bars[1];
  QScrollBar* down = across == bars[0] ? bars[1] : bars[0];
  // The visible part is the area minus the other bar's thickness: the vertical bar narrows the
  // view and the horizontal bar shortens it.
  const QSize view(area->width() - down->width(), area->height() - across->height());
  EXPECT_EQ(offset.x() + view.width(), 4096) << "scrolled to the right edge";
  EXPECT_EQ(offset.y() + view.height(), 4096) << "scrolled to the bottom";
  int wrong = 0;
  const CalendarPicture& picture = form->Session().Picture();
  // Samples every seventh pixel in both directions; for example, a 300-pixel view checks x = 0, 7,
  // …, 294.
  for (int y = 0; y < view.height(); y += 7) {
    for (int x = 0; x < view.width(); x += 7) {
      const Rgb expected = picture.Pixel(offset.x() + x, offset.y() + y);
      // The grabbed image was converted to RGB32, so each pixel compares directly with the
      // picture's RGB.
      wrong += shown.pixel(x, y) == qRgb(expected.Red, expected.Green, expected.Blue) ? 0 : 1;
    }
  }
  EXPECT_EQ(wrong, 0);

  // Back to a small phone, the window shrinks and nothing scrolls.
  Choose(PresetItem("T610 / T616"));
  EXPECT_EQ(area->size(), QSize(128, 160));
  EXPECT_EQ(area->ScrollOffset(), QPoint(0, 0));
  for (QScrollBar* bar : bars) EXPECT_FALSE(bar->isVisible());
}

// "Просмотр GIF" opens at the largest zoom, up to the first, at which it stands whole on the screen,
// and sizes itself again for another phone's picture.
TEST_F(PhoneMenu, ThePreviewFitsTheScreenForEveryPhone) {
  Click("Button1");
  Choose("N19");
  // findChild searches recursively and finds the preview window among the form's children.
  auto* preview = form->findChild<GifPreviewWindow*>();
  ASSERT_NE(preview, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
  const QRect available = preview->screen()->availableGeometry();
  SCOPED_TRACE("screen " + std::to_string(available.width()) + " x " + std::to_string(available.height()));
  const QSize t300Size = preview->size();
  for (const char* model : {"S700", "T610 / T616", "T300 / T302 / T306"}) {
    SCOPED_TRACE(model);
    Choose(PresetItem(model));
    // Lets the preview resize itself before its frame is measured.
    QTest::qWait(0);
    EXPECT_LE(preview->frameGeometry().width(), available.width());
    EXPECT_LE(preview->frameGeometry().height(), available.height());
    EXPECT_GE(preview->Zoom(), 1);
    EXPECT_LE(preview->Zoom(), GifPreviewWindow::FirstZoom);
    auto* scroll = preview->findChild<QScrollArea*>("PictureScroll");
    // At zoom 1 the picture may be larger than the view and scroll, so the whole picture is
    // checked only at higher zooms.
    if (preview->Zoom() > 1) {
      EXPECT_GE(scroll->viewport()->width(), scroll->widget()->width()) << "whole across at zoom " << preview->Zoom();
      EXPECT_GE(scroll->viewport()->height(), scroll->widget()->height()) << "whole down at zoom " << preview->Zoom();
    }
  }
  EXPECT_EQ(preview->size(), t300Size) << "the T300's picture again, the window as it first was";
}

TEST_F(PhoneMenu, TheYearIsWrittenForThePhoneChosen) {
  Choose(PresetItem("K700"));
  YearExportChoice choice{2025, scratch.File("год"), false, "", false, ""};
  dialogs.YearAnswers = {choice};
  Choose("N16");
  // Polls for up to 500 × 10 ms, that is five seconds, while the form reports it is busy.
  for (int wait = 0; wait < 500 && form->Busy(); ++wait) QTest::qWait(10);
  const std::vector<std::uint8_t> march = ReadFile(scratch.File("год/мар-2025.gif"));
  // On failure, the message shows the last error the dialogs reported, if there was one.
  ASSERT_FALSE(march.empty()) << (dialogs.Errors.empty() ? "" : dialogs.Errors.back());
  const testing::DecodedGif decoded = testing::DecodeWithGiflib(march);
  EXPECT_EQ(decoded.ScreenWidth, 176);
  EXPECT_EQ(decoded.ScreenHeight, 220);
}

}  // namespace
}  // namespace tarvin
