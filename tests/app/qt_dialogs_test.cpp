// The Qt dialogs as the core sees them: each test answers the modal dialog from a timer once it
// is up, checks how it was set up, and checks what the core gets back.
#include "app/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>

#include "app/qt_colors.h"
#include "app/russian_qt.h"
#include "app/year_export_dialog.h"
#include "model/dialog_options.h"
#include "model/system_colors.h"
#include "picture/picture_layout.h"

namespace tarvin {
namespace {

// Answers the next modal dialog of type Dialog. A dialog of another type fails the test and is
// closed, so a test never waits on a window.
template <typename Dialog>
void Answer(std::function<void(Dialog*)> answer) {
  // A zero delay queues the check until the event loop runs again, which happens once the call
  // under test has put its modal dialog up and is waiting on it; so each Answer must be queued
  // just before that call, and it fires only once.
  QTimer::singleShot(0, [answer] {
    // The active modal widget is the topmost one, so when a dialog opens another (the year
    // dialog's file buttons), a nested Answer reaches the inner dialog, not the outer.
    QWidget* modal = QApplication::activeModalWidget();
    // qobject_cast gives null for any other type, so Answer<QDialog> takes any dialog, while a
    // narrower type such as QFileDialog refuses a message box that came up instead.
    if (auto* dialog = qobject_cast<Dialog*>(modal)) return answer(dialog);
    ADD_FAILURE() << "expected dialog not shown";
    // Rejecting the stray dialog lets the call under test return, so the test goes on to its own
    // checks instead of waiting.
    if (auto* other = qobject_cast<QDialog*>(modal)) other->reject();
  });
}

// Closes whatever modal window is still up after a few seconds: a dialog the test did not
// expect (an overwrite question, say) fails the test instead of hanging it.
class ModalWatchdog {
 public:
  // Built as the fixture's first member, so it is running before QtDialogs is made, and it stops
  // with the fixture at the end of each test.
  ModalWatchdog() {
    timer_.setInterval(5000);
    // Rejecting the topmost dialog lets the one under it, if any, become the active modal widget,
    // so the loop closes nested leftovers innermost first until none is left.
    QObject::connect(&timer_, &QTimer::timeout, [] {
      while (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        ADD_FAILURE() << "unexpected dialog " << dialog->metaObject()->className();
        dialog->reject();
      }
    });
    // The timer repeats, firing every five seconds rather than once, so a dialog that comes up
    // late in a long test is still closed.
    timer_.start();
  }

 private:
  QTimer timer_;
};

// OK as a person presses it; QFileDialog keeps its own accept() to itself.
void Accept(QDialog* dialog) { dialog->accept(); }

// One index serves twice: added to SystemColorBase it makes the preset, and given to SystemColor
// it gives the RGB the tests expect to see.
constexpr int ButtonFaceIndex = 15;
// A system colour is an offset from SystemColorBase rather than a plain RGB value, which is what
// IsSystemColor tells apart later.
const TColor ButtonFace = SystemColorBase + ButtonFaceIndex;

// Members are built in the order declared and destroyed in reverse, so the watchdog is up before
// the dialogs and stays up until they are gone; each test gets a fresh temporary folder.
class QtDialogsTest : public ::testing::Test {
 protected:
  // Names go in as UTF-8 and come back as UTF-8, so Cyrillic names and spaces reach the dialogs
  // unchanged.
  std::string PathOf(const char* name) const {
    return QDir(folder.path()).filePath(QString::fromUtf8(name)).toStdString();
  }
  // Opening for writing creates an empty file, closed when QFile goes out of scope; a failed
  // ASSERT here ends only this helper, not the calling test.
  void Touch(const std::string& path) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }

  ModalWatchdog watchdog;
  // QTemporaryDir deletes the folder and everything in it when the fixture is destroyed.
  QTemporaryDir folder;
  QtDialogs dialogs;
};

// The fixture's own QtDialogs was built before the custom colour was set, so a second instance is
// needed to see whether building one resets every custom colour to white.
TEST_F(QtDialogsTest, ColourDialogStartsWithFreshCustomColours) {
  QColorDialog::setCustomColor(3, Qt::red);
  QtDialogs fresh;
  for (int i = 0; i < QColorDialog::customCount(); ++i) EXPECT_EQ(QColorDialog::customColor(i), QColor(Qt::white)) << i;
}

// Cancel must return the preset exactly, still encoded as a system colour, even after the colour
// in the dialog was changed to green; the dialog itself opens showing that system colour's RGB.
TEST_F(QtDialogsTest, CancelGivesThePresetBackEvenASystemColour) {
  QColor shown;
  Answer<QColorDialog>([&shown](QColorDialog* dialog) {
    EXPECT_EQ(dialog->objectName(), "ColorDialog1");
    EXPECT_TRUE(dialog->testOption(QColorDialog::DontUseNativeDialog));
    shown = dialog->currentColor();
    dialog->setCurrentColor(Qt::green);
    dialog->reject();
  });
  // The call blocks in the dialog until the queued answer rejects it.
  EXPECT_EQ(dialogs.PickColor(ButtonFace), ButtonFace);
  const Rgb face = SystemColor(ButtonFaceIndex);
  EXPECT_EQ(shown, QColor(face.Red, face.Green, face.Blue));
}

TEST_F(QtDialogsTest, OkGivesAPlainRgbColour) {
  struct Row {
    const char* Name;
    TColor Preset;
    std::optional<QColor> Chosen;  // nothing: OK with the preset as it opened
    TColor Expected;
  };
  const Rgb face = SystemColor(ButtonFaceIndex);
  // The third row shows that OK turns a system preset into its plain RGB rather than keeping the
  // encoded value.
  const Row rows[] = {
      {"a chosen colour", clWhite, QColor(0xFF, 0x59, 0x59), MakeColor(0xFF, 0x59, 0x59)},
      {"a plain preset kept", clMaroon, std::nullopt, clMaroon},
      {"a system preset kept", ButtonFace, std::nullopt, MakeColor(face.Red, face.Green, face.Blue)},
  };
  // All rows share the fixture's single QtDialogs, so each row queues its own Answer, since a
  // queued answer fires once.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    Answer<QColorDialog>([&row](QColorDialog* dialog) {
      if (row.Chosen) dialog->setCurrentColor(*row.Chosen);
      dialog->accept();
    });
    const TColor picked = dialogs.PickColor(row.Preset);
    EXPECT_EQ(picked, row.Expected);
    // Whatever the preset was, OK never answers an encoded system colour.
    EXPECT_FALSE(IsSystemColor(picked));
  }
}

TEST_F(QtDialogsTest, OpenDialogOffersBothSettingsFiltersAndOnlyExistingFiles) {
  // A Cyrillic name with a space checks that the chosen path comes back as UTF-8.
  const std::string path = PathOf("мои цвета.tvc");
  Touch(path);
  Answer<QFileDialog>([this, &path](QFileDialog* dialog) {
    EXPECT_EQ(dialog->objectName(), "OpenDialog1");
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog->nameFilters(),
              QStringList({"настройки цвета (*.tvc)", "настройки цветов помеченных дат (*.tvd)"}));
    // Moving to the temporary folder makes the selected file resolve there, wherever the dialog
    // opened.
    dialog->setDirectory(folder.path());
    dialog->selectFile(QString::fromStdString(path));
    Accept(dialog);
  });
  // The suggested name is only a start; the answer is the full path the person picked.
  EXPECT_EQ(dialogs.RunOpenDialog(OpenDialog1("цвета.tvc")), path);
}

// A suggested name that is a wildcard pattern selects the filter that carries it, here the second
// of the two.
TEST_F(QtDialogsTest, APatternAsTheSuggestedNamePicksItsFilterAndCancelGivesNothing) {
  Answer<QFileDialog>([](QFileDialog* dialog) {
    EXPECT_EQ(dialog->selectedNameFilter(), "настройки цветов помеченных дат (*.tvd)");
    dialog->reject();
  });
  // Cancel gives no path at all, not an empty one.
  EXPECT_EQ(dialogs.RunOpenDialog(OpenDialog1("*.tvd")), std::nullopt);
}

TEST_F(QtDialogsTest, SaveDialogAsksBeforeReplacingAndKeepsTheNameAsTyped) {
  Answer<QFileDialog>([this](QFileDialog* dialog) {
    EXPECT_EQ(dialog->objectName(), "SaveDialog1");
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
    // Overwrite confirmation stays on for settings files, unlike the picture dialog below.
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    // With no default suffix the name is kept as typed: "схема" comes back without ".tvc".
    EXPECT_TRUE(dialog->defaultSuffix().isEmpty());
    EXPECT_TRUE(dialog->selectedFiles().value(0).endsWith("/цвета.tvc"))
        << dialog->selectedFiles().value(0).toStdString();
    dialog->setDirectory(folder.path());
    dialog->selectFile(QStringLiteral("схема"));
    Accept(dialog);
  });
  EXPECT_EQ(dialogs.RunSaveDialog(SaveDialog1("цвета.tvc")), PathOf("схема"));
}

// The file exists beforehand; were the dialog to ask about replacing it, the watchdog would close
// the question and fail the test.
TEST_F(QtDialogsTest, PictureDialogReplacesAnExistingFileWithoutAsking) {
  const std::string path = PathOf("фев-2025.gif");
  Touch(path);
  Answer<QFileDialog>([this](QFileDialog* dialog) {
    EXPECT_EQ(dialog->objectName(), "SavePictureDialog1");
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(dialog->nameFilters(), QStringList({"GIF (*.gif)"}));
    dialog->setDirectory(folder.path());
    dialog->selectFile(QStringLiteral("фев-2025.gif"));
    Accept(dialog);
  });
  EXPECT_EQ(dialogs.RunSaveDialog(SavePictureDialog1("фев-2025.gif")), path);
}

// The session says which folder; the dialog opens there with the suggested name in it.
TEST_F(QtDialogsTest, AFileDialogOpensInTheFolderItsOptionsName) {
  const QString other = folder.path() + QStringLiteral("/другая папка");
  ASSERT_TRUE(QDir().mkpath(other));
  QString openedIn;
  QString suggested;
  Answer<QFileDialog>([&](QFileDialog* dialog) {
    openedIn = dialog->directory().absolutePath();
    suggested = dialog->selectedFiles().value(0);
    dialog->reject();
  });
  FileDialogOptions options = SavePictureDialog1("фев-2025.gif");
  // Only the folder changes; the suggested name stays "фев-2025.gif".
  options.Folder = other.toStdString();
  EXPECT_EQ(dialogs.RunSaveDialog(options), std::nullopt);
  EXPECT_EQ(openedIn, other);
  // The preselected file is the suggested name joined to the given folder.
  EXPECT_EQ(suggested, other + QStringLiteral("/фев-2025.gif"));
}

// Sizes, types and dates in the file list are Russian whatever the machine's locale (the window
// tests run in the C locale).
TEST_F(QtDialogsTest, TheFileListSpeaksRussian) {
  // Three entries: an empty file, a 75-byte file and a folder, so every size form and the folder
  // type show up.
  Touch(PathOf("пусто.tvc"));
  QFile file(QString::fromStdString(PathOf("цвета.tvc")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(QByteArray(75, 'x')), 75);
  file.close();
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("папка")));
  // Read after close so the time is the final one the file list will show.
  const QDateTime modified = QFileInfo(file).lastModified();

  std::map<QString, QStringList> rows;
  Answer<QFileDialog>([&](QFileDialog* dialog) {
    dialog->setDirectory(folder.path());
    // The file list is read through the dialog's proxy model, so an ASSERT failing inside this
    // lambda returns early without rejecting, leaving the watchdog to close the dialog.
    QAbstractItemModel* model = dialog->proxyModel();
    ASSERT_NE(model, nullptr);
    const auto* files = qobject_cast<QFileSystemModel*>(dialog->findChild<QFileSystemModel*>());
    ASSERT_NE(files, nullptr);
    // The source index of the folder is mapped into the proxy, whose indexes are the ones the list
    // rows use.
    const QModelIndex root = dialog->proxyModel()->mapFromSource(files->index(folder.path()));
    // The file system model fills in its rows asynchronously, so the test waits up to five seconds
    // for all three.
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(root) == 3; }, 5000));
    for (int row = 0; row < model->rowCount(root); ++row) {
      QStringList columns;
      // QFileSystemModel's columns after the name are size, type and date modified, which become
      // values 0, 1 and 2 of each list.
      for (int column = 1; column < 4; ++column) columns << model->index(row, column, root).data().toString();
      // Keyed by name so the order the list sorts rows in doesn't matter.
      rows[model->index(row, 0, root).data().toString()] = columns;
    }
    dialog->reject();
  });
  // The answer is ignored: only the rows seen while the dialog was up are checked.
  dialogs.RunOpenDialog(OpenDialog1("*.tvc"));
  const QString date = QLocale(QLocale::Russian, QLocale::Russia).toString(modified, QLocale::ShortFormat);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[QStringLiteral("цвета.tvc")].value(0), QStringLiteral("75 байт"));
  EXPECT_EQ(rows[QStringLiteral("цвета.tvc")].value(2), date);
  EXPECT_EQ(rows[QStringLiteral("пусто.tvc")].value(0), QStringLiteral("0 байт"));
  EXPECT_EQ(rows[QStringLiteral("папка")].value(1), QStringLiteral("Папка"));
  // Checks that the expected date itself is written with dots, so the comparison above is against
  // a Russian-style date.
  EXPECT_TRUE(date.contains(QLatin1Char('.'))) << date.toStdString();
}

// Below 1024 the word follows Russian plural rules: "байта" when the last digit is 2 to 4 and the
// last two digits are not 12 to 14, else "байт"; 104 ends in 4 and gives "байта", 112 ends in 12
// and gives "байт".
TEST(RussianDataSize, CountsBytesInRussian) {
  const std::pair<qint64, const char*> rows[] = {
      {0, "0 байт"},   {1, "1 байт"},      {2, "2 байта"},    {4, "4 байта"},       {5, "5 байт"},
      {11, "11 байт"}, {12, "12 байт"},    {14, "14 байт"},   {21, "21 байт"},      {22, "22 байта"},
      {75, "75 байт"}, {104, "104 байта"}, {112, "112 байт"}, {1023, "1023 байта"},
  };
  for (const auto& [bytes, text] : rows) EXPECT_EQ(RussianDataSize(bytes), QString::fromUtf8(text)) << bytes;
  // From 1024 on the size is in binary units with two decimals and a decimal comma: 56150 / 1024 =
  // 54.83 КиБ, and 3000000000 / 1024³ ≈ 2.794 gives "2,79 ГиБ".
  EXPECT_EQ(RussianDataSize(1024), QStringLiteral("1,00 КиБ"));
  EXPECT_EQ(RussianDataSize(56150), QStringLiteral("54,83 КиБ"));
  EXPECT_EQ(RussianDataSize(3000000000LL), QStringLiteral("2,79 ГиБ"));
}

// Show takes the QtDialogs so one table can drive each kind of box on the fixture's instance.
struct BoxRow {
  const char* Name;
  std::function<void(QtDialogs&)> Show;
  QMessageBox::Icon Icon;
};

TEST_F(QtDialogsTest, MessageBoxesCarryTheTitleTheirIconAndOneOk) {
  const BoxRow rows[] = {
      {"plain message", [](QtDialogs& d) { d.ShowMessage("Не выбрана дата!\r\nвторая строка"); }, QMessageBox::NoIcon},
      {"error", [](QtDialogs& d) { d.ShowError("Не выбрана дата!\r\nвторая строка"); }, QMessageBox::Critical},
  };
  for (const BoxRow& row : rows) {
    SCOPED_TRACE(row.Name);
    bool answered = false;
    Answer<QMessageBox>([&row, &answered](QMessageBox* box) {
      EXPECT_EQ(box->windowTitle().toStdString(), ApplicationTitle);
      EXPECT_EQ(box->icon(), row.Icon);
      EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
      EXPECT_EQ(box->textFormat(), Qt::PlainText);
      // The "\r\n" passed in arrives as "\n", and plain text keeps the words from being read as
      // markup.
      EXPECT_EQ(box->text().toStdString(), "Не выбрана дата!\nвторая строка");
      answered = true;
      box->button(QMessageBox::Ok)->click();
    });
    row.Show(dialogs);
    // Shows that the answer ran on a message box, not that a box of another type was closed by
    // Answer.
    EXPECT_TRUE(answered);
  }
}

TEST_F(QtDialogsTest, YesOrNoAsksWithDaAndNetAndNoAsTheDefault) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes);
    Answer<QMessageBox>([yes](QMessageBox* box) {
      EXPECT_EQ(box->windowTitle().toStdString(), ApplicationTitle);
      EXPECT_EQ(box->icon(), QMessageBox::Question);
      EXPECT_EQ(box->text().toStdString(), "Файлы уже есть.\nЗаменить?");
      EXPECT_EQ(box->button(QMessageBox::Yes)->text(), "Да");
      EXPECT_EQ(box->button(QMessageBox::No)->text(), "Нет");
      // No is the default, so pressing Enter without choosing answers no.
      EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
      box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    EXPECT_EQ(dialogs.AskYesNo("Файлы уже есть.\r\nЗаменить?"), yes);
  }
}

// findChild searches all descendants by object name; a missing widget is a non-fatal failure that
// names it.
template <typename Widget>
Widget* Child(QWidget* parent, const char* name) {
  auto* child = parent->findChild<Widget*>(QString::fromLatin1(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// Found by its caption, taking the first button whose text matches.
QPushButton* WriteButton(QWidget* dialog) {
  for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
    if (button->text() == "Записать") return button;
  }
  ADD_FAILURE() << "no button Записать";
  return nullptr;
}

TEST_F(QtDialogsTest, YearDialogOpensWithThePresetAndAnswersWhatIsTicked) {
  // A preset year of 2025, matching the shown month's year passed to the dialog, so keeping the
  // shown marks is allowed at first.
  const YearExportChoice preset{2025, folder.path().toStdString(), true, "/календари/дни.ics", true, ""};
  Answer<YearExportDialog>([&](YearExportDialog* dialog) {
    EXPECT_EQ(Child<QLineEdit>(dialog, "YearEdit")->text(), "2025");
    EXPECT_EQ(Child<QLineEdit>(dialog, "FolderEdit")->text().toStdString(), preset.Folder);
    EXPECT_TRUE(Child<QCheckBox>(dialog, "HolidaysCheck")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(dialog, "CalendarCheck")->isChecked());
    EXPECT_EQ(Child<QLineEdit>(dialog, "CalendarEdit")->text(), "/календари/дни.ics");
    EXPECT_TRUE(Child<QCheckBox>(dialog, "KeepMarksCheck")->isChecked());
    EXPECT_EQ(dialog->Choice(), preset);

    // The marks of the month shown belong to its own year only.
    Child<QLineEdit>(dialog, "YearEdit")->setText(QStringLiteral("2026"));
    EXPECT_FALSE(Child<QCheckBox>(dialog, "KeepMarksCheck")->isEnabled());
    EXPECT_FALSE(dialog->Choice().KeepShownMarks);
    // Writing wants a folder, and a file while the calendar is ticked.
    Child<QLineEdit>(dialog, "FolderEdit")->clear();
    EXPECT_FALSE(WriteButton(dialog)->isEnabled());
    Child<QLineEdit>(dialog, "FolderEdit")->setText(folder.path() + QStringLiteral("/обои"));
    EXPECT_TRUE(WriteButton(dialog)->isEnabled());
    // With the calendar box ticked an empty file blocks writing; unticking the box lifts that.
    Child<QLineEdit>(dialog, "CalendarEdit")->clear();
    EXPECT_FALSE(WriteButton(dialog)->isEnabled());
    Child<QCheckBox>(dialog, "CalendarCheck")->setChecked(false);
    EXPECT_TRUE(WriteButton(dialog)->isEnabled());
    Child<QCheckBox>(dialog, "HolidaysCheck")->setChecked(false);
    WriteButton(dialog)->click();
  });
  // The answer reflects every edit: year 2026, the new folder, holidays and calendar off, no
  // calendar file, and no shown marks.
  EXPECT_EQ(dialogs.RunYearExportDialog(preset, 2025),
            (YearExportChoice{2026, (folder.path() + QStringLiteral("/обои")).toStdString(), false, "", false, ""}));

  // Rejecting answers nothing, whatever the preset was.
  Answer<YearExportDialog>([](YearExportDialog* dialog) { dialog->reject(); });
  EXPECT_EQ(dialogs.RunYearExportDialog(preset, 2025), std::nullopt);
}

// "Записать" takes only a whole year of 1..9999 as typed; anything else keeps the dialog open
// with a message, and never writes another year.
TEST_F(QtDialogsTest, YearDialogRefusesAYearItCannotWrite) {
  // Zero, five digits, out of range, negative, fractional, words and empty are all refused; only "
  // 2027 " is taken, with its spaces dropped.
  for (const char* typed : {"0", "99990", "10000", "-5", "2025.5", "двадцать", "", " 2027 "}) {
    SCOPED_TRACE(typed);
    const bool valid = std::string(typed) == " 2027 ";
    bool stayedOpen = false;
    Answer<YearExportDialog>([&](YearExportDialog* dialog) {
      Child<QLineEdit>(dialog, "YearEdit")->setText(QString::fromUtf8(typed));
      WriteButton(dialog)->click();
      // The click runs synchronously, so a taken year has already hidden the dialog by this point.
      stayedOpen = dialog->isVisible();
      if (stayedOpen) {
        EXPECT_TRUE(Child<QLabel>(dialog, "YearError")->isVisibleTo(dialog));
        EXPECT_EQ(Child<QLabel>(dialog, "YearError")->text().toStdString(), "Год — целое число от 1 до 9999.");
        // Rejected here so the call under test returns even when the year was refused.
        dialog->reject();
      }
    });
    // The preset year differs from every typed one, so a refused year can't come back as 2025.
    const auto choice = dialogs.RunYearExportDialog({2025, folder.path().toStdString(), false, "", false, ""}, 2025);
    EXPECT_EQ(stayedOpen, !valid);
    EXPECT_EQ(choice.has_value(), valid);
    if (choice) {
      EXPECT_EQ(choice->Year, 2027);
    }
  }
}

// A relative folder is made absolute on the field before the dialog answers, and Esc cancels.
TEST_F(QtDialogsTest, YearDialogMakesTheFolderAbsoluteAndEscCancels) {
  Answer<YearExportDialog>([&](YearExportDialog* dialog) {
    Child<QLineEdit>(dialog, "FolderEdit")->setText(QStringLiteral("обои/2025"));
    WriteButton(dialog)->click();
    // The relative folder is resolved against the current directory at the moment of the click,
    // and the field shows the result.
    EXPECT_EQ(Child<QLineEdit>(dialog, "FolderEdit")->text(), QDir::current().filePath(QStringLiteral("обои/2025")));
  });
  const auto choice = dialogs.RunYearExportDialog({2025, "", false, "", false, ""}, 2025);
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->Folder, QDir::current().filePath(QStringLiteral("обои/2025")).toStdString());

  // Esc rejects the dialog, giving no choice.
  Answer<YearExportDialog>([](YearExportDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
  EXPECT_EQ(dialogs.RunYearExportDialog({2025, "", false, "", false, ""}, 2025), std::nullopt);
}

// The field opens with the size shown; OK with a size the check refuses says why under the field
// and the dialog stays, as the year dialog does; a size it takes is answered as typed.
TEST_F(QtDialogsTest, ScreenSizeDialogSaysWhyItRefusesASizeAndStaysOpen) {
  // An empty string means the size is taken; any other text is the reason shown under the field.
  const ScreenSizeCheck check = [](const std::string& typed) {
    return typed == "176 × 220" ? std::string() : "нельзя: «" + typed + "»";
  };
  const struct {
    const char* Typed;
    bool Taken;
  } rows[] = {{"176 × 220", true}, {"0 × 0", false}, {"abc", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Typed);
    bool stayedOpen = false;
    // The size dialog is a plain QDialog, so it is told apart by its object name.
    Answer<QDialog>([&](QDialog* dialog) {
      EXPECT_EQ(dialog->objectName().toStdString(), "ScreenSizeDialog");
      auto* size = Child<QLineEdit>(dialog, "ScreenSizeEdit");
      EXPECT_EQ(size->text().toStdString(), "101 × 80");
      EXPECT_FALSE(Child<QLabel>(dialog, "ScreenSizeError")->isVisibleTo(dialog));
      size->setText(QString::fromUtf8(row.Typed));
      Child<QDialogButtonBox>(dialog, "ScreenSizeButtons")->button(QDialogButtonBox::Ok)->click();
      stayedOpen = dialog->isVisible();
      // A taken size has closed the dialog; the error checks apply only while it stays.
      if (!stayedOpen) return;
      EXPECT_TRUE(Child<QLabel>(dialog, "ScreenSizeError")->isVisibleTo(dialog));
      EXPECT_EQ(Child<QLabel>(dialog, "ScreenSizeError")->text().toStdString(), check(row.Typed));
      EXPECT_EQ(
          Child<QDialogButtonBox>(dialog, "ScreenSizeButtons")->button(QDialogButtonBox::Cancel)->text().toStdString(),
          "Отмена");
      dialog->reject();
    });
    // The first argument is the size the field opens with.
    const auto answer = dialogs.RunScreenSizeDialog("101 × 80", check);
    EXPECT_EQ(stayedOpen, !row.Taken);
    EXPECT_EQ(answer, row.Taken ? std::optional<std::string>(row.Typed) : std::nullopt);
  }
}

// "Обзор..." of the calendar runs the window's open dialog for iCalendar files.
TEST_F(QtDialogsTest, YearDialogPicksTheCalendarInTheOpenDialogOfCalendars) {
  const std::string calendar = PathOf("дни рождения.ics");
  Touch(calendar);
  // The inner Answer is queued before the click that opens the file dialog, and fires once that
  // dialog is up, while the year dialog stays open underneath.
  Answer<YearExportDialog>([&](YearExportDialog* dialog) {
    // The preset folder is empty, yet the field is filled, so the file dialog has somewhere to
    // start.
    EXPECT_FALSE(Child<QLineEdit>(dialog, "FolderEdit")->text().isEmpty()) << "a folder to start from";
    Answer<QFileDialog>([&](QFileDialog* files) {
      EXPECT_EQ(files->objectName(), "OpenDialog2");
      EXPECT_EQ(files->fileMode(), QFileDialog::ExistingFile);
      EXPECT_EQ(files->nameFilters(), QStringList({"календарь iCalendar (*.ics)"}));
      files->setDirectory(folder.path());
      files->selectFile(QString::fromStdString(calendar));
      Accept(files);
    });
    Child<QPushButton>(dialog, "CalendarButton")->click();
    // Picking a calendar file ticks the calendar box by itself.
    EXPECT_TRUE(Child<QCheckBox>(dialog, "CalendarCheck")->isChecked());
    WriteButton(dialog)->click();
  });
  const auto choice = dialogs.RunYearExportDialog({2025, "", false, "", false, ""}, 2025);
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->CalendarFile, calendar);
}

// "Файл..." of the picture runs the program's open dialog of pictures, every format it reads in
// one entry; "Папка..." a folder dialog; the field answers what it names, made absolute, and an
// empty field the picture behind the calendar shown.
TEST_F(QtDialogsTest, YearDialogNamesAPictureOrAFolderOfThem) {
  const std::string picture = PathOf("дача.jpg");
  Touch(picture);
  QDir(folder.path()).mkdir(QStringLiteral("лето"));
  Answer<YearExportDialog>([&](YearExportDialog* dialog) {
    EXPECT_TRUE(Child<QLineEdit>(dialog, "PicturesEdit")->text().isEmpty());
    EXPECT_EQ(Child<QLineEdit>(dialog, "PicturesEdit")->placeholderText(), QStringLiteral("как в окне"));
    // An empty choice stands for the picture behind the calendar shown.
    EXPECT_EQ(dialog->Choice().Pictures, "");
    Answer<QFileDialog>([&](QFileDialog* files) {
      EXPECT_EQ(files->objectName(), "OpenPictureDialog");
      EXPECT_EQ(files->fileMode(), QFileDialog::ExistingFile);
      EXPECT_EQ(files->nameFilters().front(),
                QStringLiteral("картинки JPEG, PNG, GIF, BMP и WebP (*.jpg *.jpeg *.png *.gif *.bmp *.webp)"));
      EXPECT_EQ(files->selectedNameFilter(), files->nameFilters().front());
      files->setDirectory(folder.path());
      files->selectFile(QString::fromStdString(picture));
      Accept(files);
    });
    Child<QPushButton>(dialog, "PictureFileButton")->click();
    EXPECT_EQ(dialog->Choice().Pictures, picture);
    Answer<QFileDialog>([&](QFileDialog* folders) {
      EXPECT_EQ(folders->objectName(), "PictureFolderDialog");
      EXPECT_EQ(folders->fileMode(), QFileDialog::Directory);
      // The folder dialog opens in the folder of the picture picked just before.
      EXPECT_EQ(QDir(folders->directory()).absolutePath(), QDir(folder.path()).absolutePath())
          << "where the picture named is";
      folders->selectFile(QDir(folder.path()).filePath(QStringLiteral("лето")));
      Accept(folders);
    });
    Child<QPushButton>(dialog, "PictureFolderButton")->click();
    EXPECT_EQ(dialog->Choice().Pictures, QDir(folder.path()).filePath(QStringLiteral("лето")).toStdString());
    Child<QLineEdit>(dialog, "PicturesEdit")->setText(QStringLiteral("картинки/лето"));
    WriteButton(dialog)->click();
  });
  const auto choice = dialogs.RunYearExportDialog({2025, folder.path().toStdString(), false, "", false, ""}, 2025);
  ASSERT_TRUE(choice);
  // The relative text typed last wins over the folder picked, made absolute against the current
  // directory.
  EXPECT_EQ(choice->Pictures, QDir::current().filePath(QStringLiteral("картинки/лето")).toStdString());
}

// The progress dialog stays away for a moment, then shows with "Отмена", which calls back; it
// goes with its notice, and it is modal to no window.
TEST_F(QtDialogsTest, ProgressComesUpAfterAMomentAndItsCancelCallsBack) {
  int cancels = 0;
  // The returned notice owns the progress dialog; the dialog is found below among top-level
  // widgets by its object name.
  auto notice = dialogs.ShowProgress("Чтение календаря «дни.ics»...", [&cancels] { ++cancels; });
  QPointer<QProgressDialog> progress;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "ProgressDialog1") progress = qobject_cast<QProgressDialog*>(widget);
  }
  ASSERT_FALSE(progress.isNull());
  EXPECT_FALSE(progress->isVisible());
  EXPECT_EQ(progress->windowTitle().toStdString(), ApplicationTitle);
  EXPECT_EQ(progress->labelText(), "Чтение календаря «дни.ics»...");
  // Shown only after ProgressDelay, so short work never flashes a window; qWaitFor keeps the event
  // loop running until it appears.
  EXPECT_EQ(progress->minimumDuration(), QtDialogs::ProgressDelay);
  EXPECT_TRUE(QTest::qWaitFor([&] { return progress->isVisible(); }, 5000));
  // It blocks no window: the window behind it can still be closed, which stops the work.
  EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
  QPushButton* cancel = progress->findChild<QPushButton*>();
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->text(), "Отмена");
  // The click only calls back; the dialog stays until the notice goes.
  cancel->click();
  EXPECT_EQ(cancels, 1);
  // Dropping the notice destroys the dialog, which QPointer sees as null.
  notice.reset();
  EXPECT_TRUE(progress.isNull());
}

TEST(QtDialogsNameFilter, ShowsEachPatternOnce) {
  // The pattern is added in parentheses after the description, unless the description already ends
  // with it, as "GIF (*.gif)" does.
  EXPECT_EQ(QtDialogs::NameFilter({"настройки цвета", "*.tvc"}), "настройки цвета (*.tvc)");
  EXPECT_EQ(QtDialogs::NameFilter({"GIF (*.gif)", "*.gif"}), "GIF (*.gif)");
}

}  // namespace
}  // namespace tarvin
