// "Просмотр GIF": the picture as the saved file holds it, read back from the screen pixel by pixel
// against giflib's reading of the file; the zoom; following "Сгенерировать"; and fitting the
// calendar's colours to the file. Run also at a device pixel ratio of 2.
#include <QAccessible>
#include <QComboBox>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <cmath>
#include <string>
#include <vector>

#include "app/gif_preview_window.h"
#include "app/picture_area.h"
#include "app/zoomed_picture.h"
#include "picture/gif_export.h"
#include "picture/phone_presets.h"
#include "shown_picture.h"
#include "support/giflib_decoder.h"
#include "support/model_snapshot.h"
#include "window_fixture.h"

namespace tarvin {
namespace {

using testing::February2025Offset;
using testing::TakeSnapshot;
using testing::WindowTest;

constexpr int Day14Cell = 14 + February2025Offset;

class GifPreview : public WindowTest {
 protected:
  GifPreviewWindow* Preview() { return form.findChild<GifPreviewWindow*>("GifPreview"); }
  ZoomedPicture* Enlarged(const char* name) { return Preview()->findChild<ZoomedPicture*>(name); }
  std::string ReportText() { return Preview()->findChild<QPlainTextEdit*>("ReportText")->toPlainText().toStdString(); }

  void ChooseZoom(int zoom) { Preview()->findChild<QComboBox*>("ZoomBox")->setCurrentIndex(zoom - 1); }
  // The preview opens at the largest zoom at which it fits the screen; these tests look at ×3.
  void OpenPreviewAtThree() {
    Choose("N19");
    ASSERT_NE(Preview(), nullptr);
    ChooseZoom(3);
  }

  CalendarPicture WindowPicture() { return testing::ShownPicture(*Find<PictureArea>("Image1")); }

  // The colour of every pixel of the file "Сохранить GIF" writes now, as giflib reads it.
  std::vector<QRgb> SavedPixels() {
    std::string error;
    const auto gif = testing::DecodeWithGiflib(EncodeCalendarGif(WindowPicture()), error);
    std::vector<QRgb> pixels;
    if (!gif) {
      ADD_FAILURE() << error;
      return pixels;
    }
    const testing::DecodedFrame& frame = gif->Frames.at(0);
    for (const std::uint8_t index : frame.Indices) {
      const testing::Rgb8 entry = frame.LocalColors.at(index);
      pixels.push_back(qRgb(entry.Red, entry.Green, entry.Blue));
    }
    return pixels;
  }

  std::vector<QRgb> PicturePixels() {
    const CalendarPicture picture = WindowPicture();  // read off the window once, not per pixel
    std::vector<QRgb> pixels;
    for (int y = 0; y < CalendarPicture::T300Height; ++y) {
      for (int x = 0; x < CalendarPicture::T300Width; ++x) {
        const Rgb pixel = picture.Pixel(x, y);
        pixels.push_back(qRgb(pixel.Red, pixel.Green, pixel.Blue));
      }
    }
    return pixels;
  }

  // The widget as the screen shows it, device pixel by device pixel, against `pixels` enlarged:
  // each a square of zoom times the screen's density. Answers the number of wrong pixels.
  static int WrongPixels(ZoomedPicture* widget, const std::vector<QRgb>& pixels, int zoom) {
    const QImage shown = widget->grab().toImage();
    const int square = static_cast<int>(std::lround(zoom * shown.devicePixelRatio()));
    EXPECT_EQ(shown.width(), CalendarPicture::T300Width * square);
    EXPECT_EQ(shown.height(), CalendarPicture::T300Height * square);
    if (shown.width() != CalendarPicture::T300Width * square) return -1;
    int wrong = 0;
    for (int dy = 0; dy < shown.height(); ++dy) {
      for (int dx = 0; dx < shown.width(); ++dx) {
        const auto at = static_cast<std::size_t>((dy / square) * CalendarPicture::T300Width + dx / square);
        if (shown.pixel(dx, dy) != pixels.at(at)) ++wrong;
      }
    }
    return wrong;
  }
};

TEST_F(GifPreview, OpensOnceFromTheMenuOrADoubleClickOnThePictureAndIsNotModal) {
  Click("Button1");
  EXPECT_EQ(Preview(), nullptr);
  QTest::mouseDClick(Find("Image1"), Qt::LeftButton);
  ASSERT_NE(Preview(), nullptr);
  EXPECT_TRUE(Preview()->isVisible());
  EXPECT_TRUE(Preview()->isWindow());
  EXPECT_EQ(Preview()->windowModality(), Qt::NonModal);
  EXPECT_EQ(Preview()->windowTitle().toStdString(), "Просмотр GIF — Февраль 2025") << "the month pictured";
  // Both pictures whole at the first zoom, unless the screen is too small for that: then the
  // window takes all of it and scrolls.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Preview()));
  QScrollArea* scroll = Preview()->findChild<QScrollArea*>("PictureScroll");
  const QSize screen = Preview()->screen()->availableGeometry().size();
  if (Preview()->width() < screen.width() && Preview()->height() < screen.height()) {
    EXPECT_GE(scroll->viewport()->width(), scroll->widget()->width());
    EXPECT_GE(scroll->viewport()->height(), scroll->widget()->height());
    EXPECT_GE(scroll->widget()->width(), 2 * 3 * CalendarPicture::T300Width);
  }
  Preview()->close();
  Choose("N19");
  EXPECT_TRUE(Preview()->isVisible());
  Choose("N19");
  EXPECT_EQ(form.findChildren<GifPreviewWindow*>().size(), 1);
  EXPECT_EQ(Find<QAction>("N19")->shortcut(), QKeySequence(Qt::Key_F3));
}

TEST_F(GifPreview, ShowsTheFileAndThePictureEnlargedThreeTimesPixelForPixel) {
  Click("Paneld19");  // day 14
  dialogs.ColorAnswers = {MakeColor(0, 170, 0)};
  Choose("N10");
  Click("Button1");
  Choose("N19");
  ASSERT_NE(Preview(), nullptr);
  EXPECT_GE(Preview()->Zoom(), 1);
  EXPECT_LE(Preview()->Zoom(), 3);
  ChooseZoom(3);
  const std::vector<QRgb> saved = SavedPixels();
  ASSERT_NE(saved, PicturePixels()) << "the cube changes some colours of the start-up scheme";
  EXPECT_EQ(WrongPixels(Enlarged("GifImage"), saved, 3), 0);
  EXPECT_EQ(WrongPixels(Enlarged("PictureImage"), PicturePixels(), 3), 0);
  const std::string report = ReportText();
  EXPECT_NE(report.find("«фон дн нед»: (192, 192, 192) → (153, 153, 153)"), std::string::npos) << report;
  EXPECT_NE(report.find("«вых. дни»: (128, 0, 0) → (102, 0, 0)"), std::string::npos) << report;
  EXPECT_NE(report.find("пометка дня 14: (0, 170, 0) → (0, 153, 0)"), std::string::npos) << report;
  EXPECT_NE(report.find("Предупреждений нет."), std::string::npos) << report;
}

TEST_F(GifPreview, TheZoomRunsFromOneToEight) {
  Click("Button1");
  Choose("N19");
  ASSERT_NE(Preview(), nullptr);
  const std::vector<QRgb> saved = SavedPixels();
  for (const int zoom : {1, 8, 5}) {
    SCOPED_TRACE(zoom);
    ChooseZoom(zoom);
    EXPECT_EQ(Preview()->Zoom(), zoom);
    EXPECT_EQ(Enlarged("GifImage")->size(), QSize(101 * zoom, 80 * zoom));
    EXPECT_EQ(Enlarged("PictureImage")->size(), QSize(101 * zoom, 80 * zoom));
    EXPECT_EQ(WrongPixels(Enlarged("GifImage"), saved, zoom), 0);
    EXPECT_EQ(WrongPixels(Enlarged("PictureImage"), PicturePixels(), zoom), 0);
  }
}

TEST_F(GifPreview, FollowsGenerateWhileOpen) {
  Choose("N19");
  ASSERT_NE(Preview(), nullptr);
  EXPECT_EQ(ReportText(), "Картинки ещё нет: нажмите «Сгенерировать».");
  EXPECT_TRUE(Enlarged("GifImage")->Image().isNull());

  Click("Button1");
  ChooseZoom(3);  // the first picture chose the zoom that fits the screen
  EXPECT_EQ(WrongPixels(Enlarged("GifImage"), SavedPixels(), 3), 0);
  const std::string before = ReportText();
  dialogs.ColorAnswers = {MakeColor(10, 10, 10), MakeColor(40, 40, 40)};
  Click("Button2");
  Click("Button3");
  EXPECT_EQ(ReportText(), before) << "colour buttons change the grid, not the picture";
  Click("Button1");
  EXPECT_EQ(WrongPixels(Enlarged("GifImage"), SavedPixels(), 3), 0);
  EXPECT_EQ(WrongPixels(Enlarged("PictureImage"), PicturePixels(), 3), 0);
  EXPECT_NE(ReportText().find("«цифры» на «фон цифр»: в GIF текст и фон одного цвета (0, 0, 0)"), std::string::npos)
      << ReportText();
}

TEST_F(GifPreview, FittingChangesRolesAndMarksOnlyAndKeepsTheFile) {
  Click("Paneld19");  // day 14
  dialogs.ColorAnswers = {MakeColor(0, 170, 0), MakeColor(250, 250, 250)};
  Choose("N10");
  Choose("N11");
  Click("Button1");
  Choose("N19");
  ASSERT_NE(Preview(), nullptr);
  const std::vector<std::uint8_t> file = EncodeCalendarGif(WindowPicture());
  const QImage picture = Find<PictureArea>("Image1")->ShownImage();
  const QImage gif = Enlarged("GifImage")->Image();
  const std::string report = ReportText();
  testing::ModelSnapshot expected = TakeSnapshot(form.Model());

  Click("FitColorsButton");

  const auto role = [](ColorRole r) { return static_cast<std::size_t>(r); };
  const TColor grey = MakeColor(153, 153, 153);
  const TColor maroon = MakeColor(102, 0, 0);
  expected.Roles[role(ColorRole::WeekdayBackColor)] = grey;
  expected.Roles[role(ColorRole::SundayColor)] = maroon;
  for (int row = 1; row < DaysInWeek; ++row) expected.NameCellColors[static_cast<std::size_t>(2 * (row - 1))] = grey;
  expected.NameCellColors[2 * DaysInWeek - 1] = maroon;
  for (int cell = DaysInWeek; cell <= DayCellCount; cell += DaysInWeek) {
    expected.Cells[static_cast<std::size_t>(cell - 1)].TextColor = maroon;
  }
  expected.Cells[Day14Cell - 1].BackColor = MakeColor(0, 153, 0);
  expected.Cells[Day14Cell - 1].TextColor = MakeColor(204, 204, 204);
  EXPECT_EQ(TakeSnapshot(form.Model()), expected);
  EXPECT_EQ(Find<DayCellWidget>("Panel10")->BackColor(), QColor(153, 153, 153));
  EXPECT_EQ(Cell("Paneld19")->BackColor(), QColor(0, 153, 0));
  EXPECT_EQ(Cell("PanelT7")->TextColor(), QColor(102, 0, 0));

  EXPECT_NE(Find<PictureArea>("Image1")->ShownImage(), picture) << "the fit composes the picture anew";
  EXPECT_EQ(EncodeCalendarGif(WindowPicture()), file) << "the GIF's bytes do not change";
  EXPECT_EQ(Find<PictureArea>("Image1")->ShownImage(), Enlarged("GifImage")->Image())
      << "the window now shows what the phone will";
  EXPECT_NE(ReportText(), report);
  EXPECT_NE(ReportText().find("GIF сохранит все цвета картинки как есть."), std::string::npos) << ReportText();
  EXPECT_TRUE(dialogs.Errors.empty());
}

// A fit leaves nothing for the report to warn of, whatever the scheme; what was faint already in
// the window is noted apart and is all that may be left.
TEST_F(GifPreview, AfterAFitTheReportHasNoGifWarning) {
  struct Row {
    std::string Name;
    std::vector<std::pair<const char*, TColor>> Buttons;  // role button and the colour it is given
    bool FaintBefore;
  };
  const std::vector<Row> rows = {
      {"start-up scheme", {}, false},
      {"digits $CCCCCC on $D0D0D0 merge", {{"Button2", 0x00CCCCCC}, {"Button3", 0x00D0D0D0}}, true},
      {"grey names on grey", {{"Button7", MakeColor(98, 98, 98)}, {"Button15", MakeColor(48, 48, 48)}}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    for (const auto& [button, color] : row.Buttons) {
      dialogs.ColorAnswers = {color};
      Click(button);
    }
    Click("Button1");
    OpenPreviewAtThree();
    EXPECT_EQ(ReportText().find("уже в окне плохо читается") != std::string::npos, row.FaintBefore) << ReportText();
    Click("FitColorsButton");
    EXPECT_NE(ReportText().find("Предупреждений нет."), std::string::npos) << ReportText();
    EXPECT_EQ(ReportText().find("уже в окне"), std::string::npos) << ReportText();
    EXPECT_EQ(WrongPixels(Enlarged("PictureImage"), PicturePixels(), 3), 0);
    // The start-up scheme again for the next row.
    while (Find<QAction>("MenuUndo")->isEnabled()) Choose("MenuUndo");
  }
}

TEST_F(GifPreview, EveryControlHasANameToBeSaid) {
  Choose("N19");
  ASSERT_NE(Preview(), nullptr);
  for (const char* name : {"ZoomBox", "FitColorsButton", "GifImage", "PictureImage", "ReportText"}) {
    SCOPED_TRACE(name);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Preview()->findChild<QWidget*>(name));
    ASSERT_NE(face, nullptr);
    EXPECT_FALSE(face->text(QAccessible::Name).isEmpty());
  }
}

// F3 reaches the preview also from the preview itself, and Esc closes it.
TEST_F(GifPreview, F3RaisesThePreviewFromAnyWindowAndEscClosesIt) {
  Click("Button1");
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QTest::keyClick(&form, Qt::Key_F3);
  ASSERT_NE(Preview(), nullptr);
  ASSERT_TRUE(Preview()->isVisible());
  ASSERT_TRUE(QTest::qWaitForWindowActive(Preview()));
  QSignalSpy shown(Find<QAction>("N19"), &QAction::triggered);
  QTest::keyClick(Preview()->findChild<QComboBox*>("ZoomBox"), Qt::Key_F3);
  EXPECT_EQ(shown.count(), 1) << "F3 works in the preview too";
  EXPECT_TRUE(Preview()->isVisible());
  QTest::keyClick(Preview()->findChild<QComboBox*>("ZoomBox"), Qt::Key_Escape);
  EXPECT_FALSE(Preview()->isVisible());
}

// The T300's display has 3:3:2 colours: blue keeps two bits, so the cube's blues 0 and 51 are one
// colour on it although the GIF keeps them apart.
TEST_F(GifPreview, ShowsTheGifAsThePhonesDisplayShowsItAndJudgesOnThatDisplay) {
  dialogs.ColorAnswers = {MakeColor(0, 0, 0), MakeColor(0, 0, 51)};
  Click("Button2");
  Click("Button3");
  Click("Button1");
  OpenPreviewAtThree();
  ZoomedPicture* phone = Enlarged("PhoneImage");
  ASSERT_NE(phone, nullptr);
  EXPECT_TRUE(phone->isVisibleTo(Preview()));
  std::vector<QRgb> onDisplay;
  for (const QRgb saved : SavedPixels()) {
    const auto level = [](int channel, int bits) { return DisplayLevel(static_cast<std::uint8_t>(channel), bits); };
    onDisplay.push_back(qRgb(level(qRed(saved), 3), level(qGreen(saved), 3), level(qBlue(saved), 2)));
  }
  EXPECT_EQ(WrongPixels(phone, onDisplay, 3), 0);
  EXPECT_EQ(WrongPixels(Enlarged("GifImage"), SavedPixels(), 3), 0) << "the file itself stays beside it";
  EXPECT_NE(ReportText().find("«цифры» на «фон цифр»: на экране телефона"), std::string::npos) << ReportText();

  // A size given by hand has no display known: the file's own colours are judged.
  // The T300's own size stays the T300; another size first, then the T300's by hand.
  dialogs.ScreenAnswers = {"176 × 220", "101 × 80"};
  Choose("OtherScreen");
  Choose("OtherScreen");
  EXPECT_FALSE(phone->isVisibleTo(Preview()));
  EXPECT_EQ(ReportText().find("на экране телефона"), std::string::npos) << ReportText();
  // The preview fits its zoom again to a picture of another size.
  EXPECT_EQ(WrongPixels(Enlarged("GifImage"), SavedPixels(), Preview()->Zoom()), 0);
}

}  // namespace
}  // namespace tarvin
