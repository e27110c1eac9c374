// The picture behind the calendar in the window: the items of "Картинка" greyed while there is no
// picture and ticked as chosen, a picture chosen in the program's open dialog read off the
// user-interface thread and shown in the picture area, a file that cannot be read, removing it,
// a drag on the picture area as one step, and "Отменить" after each.
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "model/dialog_options.h"
#include "picture/phone_presets.h"
#include "picture/png_export.h"
#include "session/recipe_road.h"
#include "shown_picture.h"
#include "support/ics_fixtures.h"
#include "window_fixture.h"

namespace tarvin {
namespace {

using testing::WindowTest;

// Fixture for the background tests. It writes pictures into a temporary folder it owns for the
// whole test, so every returned path stays valid until the test ends. It picks files through the
// stubbed open dialog and waits for the form's background work to finish.
class TForm1Background : public WindowTest {
 protected:
  // A PNG of the size given whose left half is red and right half blue.
  std::string WritePng(const std::string& name, int width, int height) {
    // Integer halving: at width 200, columns 0 to 99 are red and 100 to 199 blue. At an odd width
    // such as 201, the blue right part gets the extra column.
    CalendarPicture picture(width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) picture.SetPixel(x, y, x < width / 2 ? Rgb{255, 0, 0} : Rgb{0, 0, 255});
    }
    // The PNG bytes are copied into a std::string by iterator range, so zero bytes inside the file
    // survive the trip to WriteFile.
    const std::vector<std::uint8_t> bytes = EncodeCalendarPng(picture);
    return WriteFile(name, std::string(bytes.begin(), bytes.end()));
  }
  std::string WriteFile(const std::string& name, const std::string& bytes) {
    // The name may hold a subfolder, as "лето/1.png" does. That folder must already exist, so the
    // year test makes it with mkdir before writing into it.
    const std::string path = QDir(folder.path()).filePath(QString::fromStdString(name)).toStdString();
    QFile file(QString::fromStdString(path));
    // EXPECT rather than ASSERT, because the helper returns a value. A failed open is reported,
    // but the path is still handed back and later steps fail on their own.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    // The QFile closes when it goes out of scope here, so the bytes are on disk before any dialog
    // answer points at them.
    return path;
  }
  void ChoosePicture(const std::string& path) {
    // The stubbed open dialog answers with this path. The picture is read off the user-interface
    // thread, so the helper polls Busy() for up to 20 seconds instead of checking at once.
    dialogs.FileAnswers = {path};
    Choose("BackgroundPicture");
    EXPECT_TRUE(QTest::qWaitFor([this] { return !form.Busy(); }, 20000));
  }
  bool Enabled(const char* name) { return Find<QAction>(name)->isEnabled(); }
  std::string UndoText() { return Find<QAction>("MenuUndo")->text().toStdString(); }
  PictureArea* Area() { return Find<PictureArea>("Image1"); }
  // The items of a submenu of "Картинка", separators left out.
  std::vector<QAction*> Items(const char* submenu) {
    // Separators are skipped so that an index like at(9) counts only named items.
    std::vector<QAction*> items;
    for (QAction* item : Find<QAction>(submenu)->menu()->actions()) {
      if (!item->isSeparator()) items.push_back(item);
    }
    return items;
  }

  QTemporaryDir folder;
};

TEST_F(TForm1Background, TheItemsAreGreyedUntilThereIsAPicture) {
  EXPECT_TRUE(Enabled("BackgroundPicture"));
  for (const char* name :
       {"RemoveBackground", "ContainBackground", "CalendarPlaceMenu", "CalendarScaleMenu", "ShowsPictureMenu"}) {
    // With no picture, every item that acts on one is greyed and the area cannot be dragged; only
    // choosing a picture is offered.
    EXPECT_FALSE(Enabled(name)) << name;
  }
  EXPECT_FALSE(Area()->Draggable());
  ChoosePicture(WritePng("лес.png", 200, 80));
  for (const char* name :
       {"RemoveBackground", "ContainBackground", "CalendarPlaceMenu", "CalendarScaleMenu", "ShowsPictureMenu"}) {
    EXPECT_TRUE(Enabled(name)) << name;
  }
  EXPECT_TRUE(Area()->Draggable());
}

TEST_F(TForm1Background, ThePlacesTheSizesAndTheRolesAreNamedAndTicked) {
  std::vector<std::string> places;
  for (QAction* item : Items("CalendarPlaceMenu")) places.push_back(item->text().toStdString());
  EXPECT_EQ(places, (std::vector<std::string>{"Авто", "Вверху слева", "Вверху", "Вверху справа", "Слева", "В центре",
                                              "Справа", "Внизу слева", "Внизу", "Внизу справа"}));
  // "Авто" is the place ticked at start.
  EXPECT_TRUE(Items("CalendarPlaceMenu").front()->isChecked());
  std::vector<std::string> roles;
  for (QAction* item : Items("ShowsPictureMenu")) {
    roles.push_back(item->text().toStdString());
    EXPECT_EQ(item->isChecked(), item->text() == QStringLiteral("задний фон")) << "the calendar's background at first";
  }
  EXPECT_EQ(roles, (std::vector<std::string>{"цифры", "фон цифр", "задний фон", "месяц", "дни недели", "фон дн нед",
                                             "вых. дни", "фон вых. дн"}));

  // 1× … the largest the screen holds, the largest ticked; another phone, other sizes.
  ASSERT_EQ(Items("CalendarScaleMenu").size(), 1u);
  EXPECT_EQ(Items("CalendarScaleMenu").front()->text().toStdString(), "1×");
  // This finds the last preset whose layout allows a calendar scale of 2 or more. Index 0 doubles
  // as "none found", which the next ASSERT rejects.
  const std::span<const PhonePreset> presets = PhonePresets();
  std::size_t large = 0;
  for (std::size_t i = 0; i < presets.size(); ++i) {
    if (PictureTarget::Of(presets[i]).Layout.Scale >= 2) large = i;
  }
  ASSERT_NE(large, 0u) << "a preset with a larger screen";
  // After switching phones, the scale menu holds one item for each whole scale from 1× up to the
  // phone's largest, and the largest is ticked.
  form.PhonePresetClick(large);
  const int largest = form.Target().Layout.Scale;
  const std::vector<QAction*> sizes = Items("CalendarScaleMenu");
  ASSERT_EQ(sizes.size(), static_cast<std::size_t>(largest));
  EXPECT_EQ(sizes.back()->text().toStdString(), std::to_string(largest) + "×");
  EXPECT_TRUE(sizes.back()->isChecked());

  ChoosePicture(WritePng("лес.png", 400, 300));
  sizes.front()->trigger();
  // 1× stores scale 1. The last item below stores 0, so "largest" is kept as its own value rather
  // than a number that would be wrong on another phone.
  EXPECT_EQ(form.Session().Background().CalendarScale, 1);
  EXPECT_EQ(UndoText(), "Отменить: размер календаря 1×");
  EXPECT_TRUE(Items("CalendarScaleMenu").front()->isChecked());
  Items("CalendarScaleMenu").back()->trigger();
  EXPECT_EQ(form.Session().Background().CalendarScale, 0) << "the largest stays the largest on another phone";

  // Tenth place, "Внизу справа", going by the list checked above.
  Items("CalendarPlaceMenu").at(9)->trigger();
  EXPECT_EQ(form.Session().Background().Place, CalendarPlace::BottomRight);
  EXPECT_EQ(UndoText(), "Отменить: место календаря: внизу справа");
  EXPECT_TRUE(Items("CalendarPlaceMenu").at(9)->isChecked());

  // Second role, "фон цифр", which the model knows as ColorRole::DayBackColor.
  Items("ShowsPictureMenu").at(1)->trigger();
  EXPECT_TRUE(form.Model().Scheme().ShowsPicture(ColorRole::DayBackColor));
  EXPECT_TRUE(Items("ShowsPictureMenu").at(1)->isChecked());
  EXPECT_EQ(UndoText(), "Отменить: картинка вместо цвета «фон цифр»");

  Choose("ContainBackground");
  EXPECT_TRUE(Find<QAction>("ContainBackground")->isChecked());
  EXPECT_EQ(form.Session().Background().Fit, BackgroundFit::Contain);
  EXPECT_FALSE(Area()->Draggable()) << "a picture shown whole has no part to keep in view";
  // Each undo takes back one step in reverse order: fit, then role, then place. The scale steps
  // taken earlier are left in place.
  Choose("MenuUndo");
  EXPECT_FALSE(Find<QAction>("ContainBackground")->isChecked());
  Choose("MenuUndo");
  EXPECT_FALSE(Items("ShowsPictureMenu").at(1)->isChecked());
  Choose("MenuUndo");
  EXPECT_TRUE(Items("CalendarPlaceMenu").front()->isChecked());
}

TEST_F(TForm1Background, AChosenPictureIsAStepAndShowsInThePictureArea) {
  const std::string path = WritePng("дача у реки.png", 300, 80);
  ChoosePicture(path);
  ASSERT_FALSE(dialogs.FileDialogs.empty());
  // These are the options of the last open dialog shown. The first filter lists every format
  // together, then one filter per format.
  const FileDialogOptions& asked = dialogs.FileDialogs.back();
  EXPECT_EQ(asked.Name, "OpenPictureDialog");
  EXPECT_TRUE(asked.FileMustExist);
  std::vector<std::string> patterns;
  for (const FileFilter& filter : asked.Filters) patterns.push_back(filter.Pattern);
  EXPECT_EQ(patterns, (std::vector<std::string>{"*.jpg *.jpeg *.png *.gif *.bmp *.webp", "*.jpg *.jpeg", "*.png",
                                                "*.gif", "*.bmp", "*.webp"}));
  EXPECT_TRUE(dialogs.Errors.empty());
  EXPECT_EQ(UndoText(), "Отменить: картинка «дача у реки.png»");
  ASSERT_EQ(form.Session().Background().Pictures.size(), 1u);
  EXPECT_EQ(form.Session().Background().Pictures.front()->Width, 300);
  ASSERT_TRUE(Area()->HasPicture());
  // The month is composed straight from the session's recipe for month 2, independently of the
  // window, so the area is compared with what the recipe yields.
  CalendarPicture composed;
  ComposeRecipeMonth(form.Session().Recipe(), 2, composed);
  EXPECT_EQ(testing::ShownPicture(*Area()), composed) << "the picture area shows the road's picture at once";
  EXPECT_TRUE(Find<QPushButton>("Button6")->isEnabled());

  Choose("RemoveBackground");
  EXPECT_EQ(UndoText(), "Отменить: снятие картинки");
  EXPECT_TRUE(form.Session().Background().Empty());
  EXPECT_FALSE(Enabled("RemoveBackground"));
  CalendarPicture plain;
  ComposeRecipeMonth(form.Session().Recipe(), 2, plain);
  EXPECT_EQ(testing::ShownPicture(*Area()), plain);
  EXPECT_NE(plain, composed) << "the picture stood behind the calendar";
  Choose("MenuUndo");
  EXPECT_FALSE(form.Session().Background().Empty());
  EXPECT_EQ(testing::ShownPicture(*Area()), composed) << "the undo shows the picture again";
}

TEST_F(TForm1Background, APictureThatCannotBeReadSaysWhyAndChangesNothing) {
  // Only the eight-byte PNG signature with no chunks after it, so decoding must fail. The error
  // names the file, and nothing reaches the session or the undo list.
  ChoosePicture(WriteFile("обрезанная.png", "\x89PNG\r\n\x1a\n"));
  ASSERT_EQ(dialogs.Errors.size(), 1u);
  EXPECT_NE(dialogs.Errors.front().find("обрезанная.png"), std::string::npos) << dialogs.Errors.front();
  EXPECT_TRUE(form.Session().Background().Empty());
  EXPECT_FALSE(Enabled("MenuUndo"));
  EXPECT_FALSE(Enabled("RemoveBackground"));
  EXPECT_FALSE(Area()->HasPicture());
}

// The picture follows the pointer; however many moves, one step, which "Отменить" takes back whole.
TEST_F(TForm1Background, ADragOnThePictureMovesTheFocusAsOneStep) {
  ChoosePicture(WritePng("лес.png", 400, 160));  // shown 200 x 80, half of it in view
  ASSERT_TRUE(Area()->Draggable());
  const QImage before = Area()->ShownImage();
  // Press at x 50, three moves, release at x 70: a 20-pixel drag to the right. It takes the
  // focus's first coordinate from 50 to 40; the second stays 50 because the drag is level.
  QTest::mousePress(Area(), Qt::LeftButton, {}, QPoint(50, 40));
  for (const int x : {55, 62, 70}) QTest::mouseMove(Area(), QPoint(x, 40));
  QTest::mouseRelease(Area(), Qt::LeftButton, {}, QPoint(70, 40));
  EXPECT_EQ(form.Session().Background().Focus, (FocusPoint{40, 50}));
  EXPECT_EQ(UndoText(), "Отменить: сдвиг картинки");
  CalendarPicture composed;
  ComposeRecipeMonth(form.Session().Recipe(), 2, composed);
  EXPECT_EQ(testing::ShownPicture(*Area()), composed);
  Choose("MenuUndo");
  EXPECT_EQ(form.Session().Background().Focus, (FocusPoint{50, 50}));
  // After one undo, the undo text names the picture choice, not an earlier move, so the three
  // moves were stored as one step.
  EXPECT_EQ(UndoText(), "Отменить: картинка «лес.png»") << "the moves were one step";
  EXPECT_EQ(Area()->ShownImage(), before);
}

// The year's pictures, a folder of them and then a calendar file, each read off the user-interface
// thread under the progress notice, one after the other, before the twelve files are written (which
// picture each month takes is the session's, tested there).
TEST_F(TForm1Background, TheYearReadsAFolderOfPicturesThenItsCalendar) {
  QDir(folder.path()).mkdir(QStringLiteral("лето"));
  WritePng("лето/1.png", 160, 80);
  WritePng("лето/2.png", 80, 160);
  const std::string calendar = WriteFile("дни.ics", testing::BirthdaysCalendar);
  const std::string written = QDir(folder.path()).filePath(QStringLiteral("год")).toStdString();
  // Year 2025, written into "год", with the calendar file and the picture folder "лето". The two
  // false flags are passed as they stand.
  dialogs.YearAnswers = {YearExportChoice{2025, written, false, calendar, false,
                                          QDir(folder.path()).filePath(QStringLiteral("лето")).toStdString()}};
  Choose("N16");
  EXPECT_TRUE(QTest::qWaitFor([this] { return !form.Busy(); }, 20000));
  // The message reads Errors.front() only when the assertion fails, that is, when the list is not
  // empty.
  ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors.front();
  // The order of the notices shows that the folder is read first and the calendar second.
  EXPECT_EQ(dialogs.ProgressTexts,
            (std::vector<std::string>{"Чтение картинок из папки «лето»...", "Чтение календаря «дни.ics»..."}));
  EXPECT_EQ(QDir(QString::fromStdString(written)).entryList(QDir::Files).size(), 12);
  EXPECT_TRUE(form.Session().Background().Empty()) << "the year's pictures are the year's alone";
}

}  // namespace
}  // namespace tarvin
