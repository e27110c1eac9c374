// The window's picture and file commands: composing and showing the picture, saving it as GIF,
// saving and loading both settings files, and how an error surfaces in the error box while the
// window keeps the state the command reached.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <stdexcept>

#include "app/picture_area.h"
#include "picture/compose_picture.h"
#include "picture/gif_export.h"
#include "picture/jpeg_export.h"
#include "picture/phone_presets.h"
#include "settings/color_scheme_file.h"
#include "settings/date_marks_file.h"
#include "window_fixture.h"

namespace tarvin {
namespace {

using testing::WindowTest;

class TForm1Files : public WindowTest {
 protected:
  // Builds the path from a UTF-8 name, so Cyrillic names such as "фев-2025.gif" keep their
  // letters. Every file a test writes lives in the temporary folder, which QTemporaryDir removes
  // with the fixture.
  std::string PathOf(const char* name) const {
    return QDir(folder.path()).filePath(QString::fromUtf8(name)).toStdString();
  }
  // Returns the "<missing>" text instead of failing, so an unopened file shows up as a mismatch in
  // the printed comparison rather than ending the test.
  static std::string ReadBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll().toStdString();
  }
  // Truncate lets a test replace whatever was there. The second check makes sure the whole string
  // reached the file before the window reads it.
  static void WriteBytes(const std::string& path, const std::string& bytes) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
  }
  // Composes a fresh picture from the model as it stands now. Tests call it right after "Button1",
  // so it matches the picture the window made then, and compare the shown or saved picture with
  // it.
  CalendarPicture ComposedNow() const {
    CalendarPicture picture;
    ComposePicture(form.Model(), picture);
    return picture;
  }
  // The tests compare it with a month and year such as "Февраль 2025". The window opens on
  // February 2025, as the cancel and refused-month tests check.
  std::string Title() { return Find<QLabel>("Label3")->text().toStdString(); }
  // How many pixels of an image of the picture's size show another colour than the picture's.
  static int PixelsUnlike(const QImage& image, const CalendarPicture& picture) {
    // Compares exact RGB values over the picture's width and height only. qRgb sets alpha to 255,
    // so every image pixel must also be opaque to count as alike. Callers check the image size
    // first, so no pixel is read outside the image.
    int unlike = 0;
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) {
        const Rgb pixel = picture.Pixel(x, y);
        if (image.pixel(x, y) != qRgb(pixel.Red, pixel.Green, pixel.Blue)) ++unlike;
      }
    }
    return unlike;
  }

  QTemporaryDir folder;
};

// Marking cell 10 red makes the picture differ from a plain month. The grab must then be exactly
// the T300 size and match the composed picture pixel for pixel.
TEST_F(TForm1Files, GenerateShowsExactlyTheComposedPictureAndEnablesSaving) {
  Click("Paneld10");
  dialogs.ColorAnswers = {clRed};
  Choose("N10");
  Click("Button1");
  EXPECT_TRUE(Find<QPushButton>("Button6")->isEnabled());
  const CalendarPicture expected = ComposedNow();
  const QImage shown = Find("Image1")->grab().toImage();
  ASSERT_EQ(shown.size(), QSize(CalendarPicture::T300Width, CalendarPicture::T300Height));
  EXPECT_EQ(PixelsUnlike(shown, expected), 0);
}

// Moving the month and changing a colour must not redraw the picture or disable saving. The shown
// image changes only when "Button1" composes again.
TEST_F(TForm1Files, PictureAndSavingStayAsTheyWereAfterNavigationAndColourChanges) {
  Click("Button1");
  const QImage before = Find<PictureArea>("Image1")->ShownImage();
  Click("Button13");
  dialogs.ColorAnswers = {clGreen};
  Click("Button4");
  EXPECT_EQ(Find<PictureArea>("Image1")->ShownImage(), before);
  EXPECT_TRUE(Find<QPushButton>("Button6")->isEnabled());
}

// The dialog suggests the name from the composed month. The file must equal EncodeCalendarGif of
// that picture byte for byte.
TEST_F(TForm1Files, SaveGifWritesTheEncodedPictureUnderTheChosenName) {
  Click("Button1");
  const CalendarPicture picture = ComposedNow();
  const std::string path = PathOf("фев-2025.gif");
  dialogs.FileAnswers = {path};
  Click("Button6");
  ASSERT_EQ(dialogs.FileDialogs.size(), 1u);
  EXPECT_EQ(dialogs.FileDialogs[0].Name, "SavePictureDialog1");
  EXPECT_EQ(dialogs.FileDialogs[0].FileName, "фев-2025.gif");
  const std::vector<std::uint8_t> gif = EncodeCalendarGif(picture);
  EXPECT_EQ(ReadBytes(path), std::string(gif.begin(), gif.end()));
  EXPECT_TRUE(dialogs.Errors.empty());
}

TEST_F(TForm1Files, SaveGifIsNamedForTheMonthInThePictureNotTheMonthOnTheGrid) {
  Click("Button1");
  const CalendarPicture february = ComposedNow();
  // The grid moves on to March 2025, but the save still takes February's picture and name.
  Click("Button12");
  const std::string path = PathOf("picture");
  dialogs.FileAnswers = {path};
  Click("Button6");
  ASSERT_EQ(dialogs.FileDialogs.size(), 1u);
  EXPECT_EQ(dialogs.FileDialogs[0].FileName, "фев-2025.gif");
  const std::vector<std::uint8_t> gif = EncodeCalendarGif(february);
  EXPECT_EQ(ReadBytes(path + ".gif"), std::string(gif.begin(), gif.end()))
      << "a name typed without its extension gets it";

  // December composed, then on to January of the next year: still December's name.
  clock.SetToday({2026, 12, 15});
  Click("Button14");
  Click("Button1");
  Click("Button12");
  EXPECT_EQ(form.Model().Title(), "Январь 2027");
  dialogs.FileAnswers = {std::nullopt};
  Click("Button6");
  ASSERT_EQ(dialogs.FileDialogs.size(), 2u);
  EXPECT_EQ(dialogs.FileDialogs[1].FileName, "дек-2026.gif");
}

// "Сохранить GIF" and "Сохранить PNG..." report a file they cannot create alike, and stay enabled.
TEST_F(TForm1Files, SavingAPictureThatCannotCreateItsFileShowsTheErrorBox) {
  Click("Button1");
  // The folder does not exist, so both saves fail to create their files. Each error text joins an
  // English prefix to the system's reason.
  const std::string gif = PathOf("нет такой папки/фев-2025.gif");
  const std::string png = PathOf("нет такой папки/фев-2025.png");
  dialogs.FileAnswers = {gif, png};
  Click("Button6");
  Choose("SavePng");
  ASSERT_EQ(dialogs.Errors.size(), 2u);
  // The system's reason in the users' language.
  EXPECT_EQ(dialogs.Errors[0], "Cannot create file \"" + gif + "\". нет такой папки");
  EXPECT_EQ(dialogs.Errors[1], "Cannot create file \"" + png + "\". нет такой папки");
  EXPECT_TRUE(Find<QPushButton>("Button6")->isEnabled());
  EXPECT_TRUE(Find<QAction>("SavePng")->isEnabled());
}

// "Сохранить PNG..." comes alive with "Сохранить GIF" and writes the picture's own colours, as
// Qt's PNG reader reads them back, under the name of the month in the picture.
TEST_F(TForm1Files, SavePngWritesThePicturesOwnColours) {
  // With no picture composed yet, PNG saving is off.
  auto* savePng = Find<QAction>("SavePng");
  ASSERT_NE(savePng, nullptr);
  EXPECT_FALSE(savePng->isEnabled());
  Click("Paneld10");
  dialogs.ColorAnswers = {MakeColor(0x12, 0x34, 0x57)};  // off the cube's levels
  Choose("N10");
  Click("Button1");
  EXPECT_TRUE(savePng->isEnabled());
  const CalendarPicture picture = ComposedNow();
  Click("Button12");
  const std::string path = PathOf("февраль.png");
  dialogs.FileAnswers = {path};
  Choose("SavePng");
  ASSERT_EQ(dialogs.FileDialogs.size(), 1u);
  EXPECT_EQ(dialogs.FileDialogs[0].Name, "SavePngDialog");
  EXPECT_EQ(dialogs.FileDialogs[0].FileName, "фев-2025.png");
  EXPECT_TRUE(dialogs.Errors.empty());

  QImage saved;
  ASSERT_TRUE(saved.load(QString::fromStdString(path), "PNG"));
  ASSERT_EQ(saved.size(), QSize(picture.Width(), picture.Height()));
  EXPECT_EQ(PixelsUnlike(saved, picture), 0);
  EXPECT_EQ(saved.pixel(36, 29), qRgb(0x12, 0x34, 0x57)) << "cell 10 keeps the mark's own colour";
}

// "Сохранить JPEG..." is offered where the phone shows JPEG as its background (the T300 does, the
// Motorola T720 shows only GIF), and writes the month's JPEG as tarvin-cli --format jpeg does.
TEST_F(TForm1Files, SaveJpegIsOfferedWhereThePhoneShowsJpeg) {
  // JPEG saving also waits for a composed picture.
  auto* saveJpeg = Find<QAction>("SaveJpeg");
  ASSERT_NE(saveJpeg, nullptr);
  EXPECT_FALSE(saveJpeg->isEnabled());
  Click("Button1");
  EXPECT_TRUE(saveJpeg->isEnabled());
  const std::string path = PathOf("февраль");
  dialogs.FileAnswers = {path};
  Choose("SaveJpeg");
  ASSERT_EQ(dialogs.FileDialogs.size(), 1u);
  EXPECT_EQ(dialogs.FileDialogs[0].Name, "SaveJpegDialog");
  EXPECT_EQ(dialogs.FileDialogs[0].FileName, "фев-2025.jpg");
  EXPECT_TRUE(dialogs.Errors.empty());
  const std::vector<std::uint8_t> jpeg = EncodeCalendarJpeg(ComposedNow(), std::nullopt);
  EXPECT_EQ(ReadBytes(path + ".jpg"), std::string(jpeg.begin(), jpeg.end()));

  // The preset is found by maker and model, and its index is clicked. The assert that follows
  // proves it was found.
  const std::span<const PhonePreset> presets = PhonePresets();
  for (std::size_t i = 0; i < presets.size(); ++i) {
    if (presets[i].Maker == std::string_view("Motorola") && presets[i].Model == std::string_view("T720"))
      form.PhonePresetClick(i);
  }
  ASSERT_EQ(form.Target().PresetName, std::optional<std::string>("Motorola T720"));
  // After composing for the T720, the JPEG command goes off while PNG stays on.
  Click("Button1");
  EXPECT_FALSE(saveJpeg->isEnabled());
  EXPECT_TRUE(Find<QAction>("SavePng")->isEnabled());
}

TEST_F(TForm1Files, SaveColoursWritesWhatTheSchemeFileHolds) {
  // The scheme file stores a colour as $00 followed by blue, green and red. Red FF, green 59, blue
  // 59 is therefore written as $005959FF, the line checked below as color2.
  dialogs.ColorAnswers = {MakeColor(0xFF, 0x59, 0x59)};
  Click("Button3");
  const std::string path = PathOf("цвета.tvc");
  dialogs.FileAnswers = {path};
  Choose("N2");
  ASSERT_EQ(dialogs.FileDialogs.size(), 1u);
  EXPECT_EQ(dialogs.FileDialogs[0].Name, "SaveDialog1");
  EXPECT_EQ(dialogs.FileDialogs[0].FileName, "цвета.tvc");
  const std::string reference = PathOf("reference.tvc");
  // The reference is written straight from the same model, so equal bytes mean the menu command
  // adds nothing of its own.
  SaveColorScheme(form.Model(), reference);
  EXPECT_EQ(ReadBytes(path), ReadBytes(reference));
  EXPECT_NE(ReadBytes(path).find("color2=$005959FF\r\n"), std::string::npos);
}

TEST_F(TForm1Files, SaveMarksWritesWhatTheMarksFileHolds) {
  // February 2025 begins on a Saturday, so day d stands in cell d + 5. Cell 10 is the 5th, which
  // the file keys as bcolorDAY5.
  Click("Paneld10");
  dialogs.ColorAnswers = {clRed};
  Choose("N10");
  const std::string path = PathOf("Февраль.tvd");
  dialogs.FileAnswers = {path};
  Choose("N4");
  ASSERT_EQ(dialogs.FileDialogs.size(), 1u);
  EXPECT_EQ(dialogs.FileDialogs[0].Name, "SaveDialog1");
  EXPECT_EQ(dialogs.FileDialogs[0].FileName, "Февраль.tvd");
  const std::string reference = PathOf("reference.tvd");
  SaveDateMarks(form.Model(), reference);
  EXPECT_EQ(ReadBytes(path), ReadBytes(reference));
  EXPECT_NE(ReadBytes(path).find("bcolorDAY5=clRed\r\n"), std::string::npos);
}

TEST_F(TForm1Files, LoadColoursRepaintsSwatchesCellsAndGrid) {
  const std::string path = PathOf("цвета.tvc");
  // color2 turns Panel3 and PanelD1 red, and color3 turns Panel9 and Panel4 navy. Paneld7, Sunday
  // 2 February, keeps its yellow because color2 does not reach it.
  WriteBytes(path, "[colors]\r\ncolor2=clRed\r\ncolor3=clNavy\r\n");
  dialogs.FileAnswers = {path};
  Choose("N3");
  ASSERT_EQ(dialogs.FileDialogs.size(), 1u);
  EXPECT_EQ(dialogs.FileDialogs[0].Name, "OpenDialog1");
  EXPECT_EQ(Cell("Panel3")->BackColor(), Shown(clRed));
  EXPECT_EQ(Cell("PanelD1")->BackColor(), Shown(clRed));
  EXPECT_EQ(Cell("Paneld7")->BackColor(), Shown(clYellow));
  EXPECT_EQ(Cell("Panel9")->BackColor(), Shown(clNavy));
  EXPECT_EQ(Cell("Panel4")->BackColor(), Shown(clNavy));
  EXPECT_TRUE(dialogs.Errors.empty());
}

TEST_F(TForm1Files, LoadMarksShowsTheRecordedMonthWithItsMarks) {
  const std::string path = PathOf("май.tvd");
  // The file names month 5 but no year, and the title shows May 2025: the year stays the one
  // shown.
  WriteBytes(path, "[date]\r\nmonth=5\r\n[backcolors]\r\nbcolorDAY3=clRed\r\n");
  dialogs.FileAnswers = {path};
  Choose("N5");
  ASSERT_EQ(dialogs.FileDialogs.size(), 1u);
  EXPECT_EQ(dialogs.FileDialogs[0].Name, "OpenDialog1");
  EXPECT_EQ(dialogs.FileDialogs[0].FileName, "*.tvd");
  EXPECT_EQ(Title(), "Май 2025");
  // May 2025 begins on a Thursday: day 3 is in cell 6.
  EXPECT_EQ(Cell("Paneld6")->Text(), "3");
  EXPECT_EQ(Cell("Paneld6")->BackColor(), Shown(clRed));
  EXPECT_EQ(Cell("Paneld5")->BackColor(), Shown(clWhite));
  // Marks loaded with no date selected: resetting all of them needs no selection.
  Choose("N12");
  EXPECT_EQ(Cell("Paneld6")->BackColor(), Shown(clWhite));
  EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(TForm1Files, ASelectedCellEmptiedByLoadingMarksIsNoSelection) {
  // March 2025 also begins on a Saturday, so cell 36 is the 31st.
  Click("Button12");
  Click("Paneld36");  // 31 March 2025
  ASSERT_EQ(form.Model().FindSelectedCell(), 36);
  const std::string path = PathOf("Февраль.tvd");
  // February has 28 days, filling cells 6 to 33. Loading it empties cell 36, and the selection
  // goes with it. "N10" then reports no date and opens no colour dialog.
  WriteBytes(path, "[date]\r\nmonth=2\r\n");
  dialogs.FileAnswers = {path};
  Choose("N5");
  EXPECT_EQ(Cell("Paneld36")->Text(), "");
  Choose("N10");
  EXPECT_EQ(dialogs.Messages, std::vector<std::string>{"Не выбрана дата!"});
  EXPECT_TRUE(dialogs.ColorPresets.empty());
}

// Two std::nullopt answers cancel both open dialogs. The mark, the selection and the month all
// stay.
TEST_F(TForm1Files, CancelInAFileDialogChangesNothing) {
  Click("Paneld10");
  dialogs.ColorAnswers = {clRed};
  Choose("N10");
  dialogs.FileAnswers = {std::nullopt, std::nullopt};
  Choose("N5");
  Choose("N3");
  EXPECT_EQ(Title(), "Февраль 2025");
  EXPECT_EQ(Cell("Paneld10")->BackColor(), Shown(clRed));
  EXPECT_TRUE(Cell("Paneld10")->IsSelected());
}

// Loading stops at the unreadable text colour of cell 1, after its background took color2.
TEST_F(TForm1Files, AnUnreadableColourShowsTheErrorAndThePartlyLoadedState) {
  const std::string path = PathOf("цвета.tvc");
  WriteBytes(path, "[colors]\r\ncolor1=clPink\r\ncolor2=clRed\r\n");
  dialogs.FileAnswers = {path};
  Choose("N3");
  EXPECT_EQ(dialogs.Errors, std::vector<std::string>{"'clPink' is not a valid integer value"});
  EXPECT_EQ(Cell("PanelD1")->BackColor(), Shown(clRed));
  EXPECT_EQ(Cell("PanelD1")->TextColor(), Shown(clBlack));
  // Nothing loaded before the error is undone, and nothing after it is applied. Cell 2, the swatch
  // and the model's day background stay white.
  EXPECT_EQ(Cell("PanelD2")->BackColor(), Shown(clWhite));
  EXPECT_EQ(Cell("Panel3")->BackColor(), Shown(clWhite));
  EXPECT_EQ(form.Model().RoleColor(ColorRole::DayBackColor), clWhite);
}

// Month 13 is refused with the date-encoding error, and the grid keeps February.
TEST_F(TForm1Files, AMonthOutsideTheYearIsRefusedAndNothingChanges) {
  const std::string path = PathOf("плохой.tvd");
  WriteBytes(path, "[date]\r\nmonth=13\r\n");
  dialogs.FileAnswers = {path};
  Choose("N5");
  EXPECT_EQ(dialogs.Errors, std::vector<std::string>{"Invalid argument to date encode"});
  EXPECT_EQ(Title(), "Февраль 2025");
}

// Dialogs that fail as a broken platform might: the error box still gets the word.
class FailingDialogs : public testing::ScriptedDialogs {
 public:
  // Chooses the throw. The std::runtime_error's text goes to the error box as it is, while the
  // thrown int is reported as "Неизвестная ошибка".
  bool ThrowStandard = true;
  TColor PickColor(TColor) override {
    if (ThrowStandard) throw std::runtime_error("colour dialog failed");
    throw 42;
  }
};

// This test builds its own clock and failing dialogs instead of using the fixture. "Button2" asks
// for the digit colour; both throws are caught and shown, and the colour stays black.
TEST(TForm1Errors, NoExceptionLeavesAHandler) {
  testing::FixedClock clock;
  FailingDialogs dialogs;
  TForm1 form(dialogs, clock);
  auto* button = form.findChild<QPushButton*>(QStringLiteral("Button2"));
  ASSERT_NE(button, nullptr);
  button->click();
  dialogs.ThrowStandard = false;
  button->click();
  EXPECT_EQ(dialogs.Errors, (std::vector<std::string>{"colour dialog failed", "Неизвестная ошибка"}));
  EXPECT_EQ(form.Model().RoleColor(ColorRole::DigitColor), clBlack);
}

}  // namespace
}  // namespace tarvin
