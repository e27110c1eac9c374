// Picture files read for the session: "Картинка за календарём..." read off the user-interface
// thread and put behind the calendar as one step, a file that cannot be read changing nothing,
// a cancel, and the year dialog's picture or folder of pictures, one a month in name order.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/dialog_options.h"
#include "picture/files/picture_file.h"
#include "picture/output_formats.h"
#include "picture/png_export.h"
#include "picture/year_export.h"
#include "session/recipe_road.h"
#include "session_fixture.h"

namespace tarvin {
namespace {

using testing::SessionTest;

// A PNG file of one colour, of the size given.
std::string PngOf(int width, int height, Rgb color) {
  CalendarPicture picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, color);
  }
  const std::vector<std::uint8_t> bytes = EncodeCalendarPng(picture);
  return {bytes.begin(), bytes.end()};
}

class SessionBackgroundReads : public SessionTest {
 protected:
  void SetUp() override {
    session.ReadPicturesWith({[](const std::filesystem::path& folder) { return PictureFilesIn(folder); },
                              [](const std::filesystem::path& file) { return ReadPictureFile(file); }});
  }
  std::shared_ptr<SessionRead> StartChoosing(const std::string& path) {
    dialogs.FileAnswers = {path};
    session.ChooseBackground();
    return session.TakeRead();
  }
};

TEST_F(SessionBackgroundReads, AChosenPictureIsReadOffTheThreadAndPutBehindAsOneStep) {
  const std::string path = scratch.Write("лес.png", PngOf(40, 30, {0, 128, 0}));
  const auto read = StartChoosing(path);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->ProgressText(), "Чтение картинки «лес.png»...");
  EXPECT_EQ(dialogs.FileDialogs.back().Name, OpenPictureDialog().Name);
  EXPECT_EQ(dialogs.FileDialogs.back().Folder, "") << "the dialog's own folder before any file";
  EXPECT_TRUE(session.Busy());
  std::thread([&read] { read->Run(); }).join();
  EXPECT_TRUE(session.Background().Empty()) << "nothing changes before Apply";
  read->Apply();
  EXPECT_FALSE(session.Busy());
  ASSERT_EQ(session.Background().Pictures.size(), 1u);
  const BackgroundPicture& chosen = *session.Background().Pictures.front();
  EXPECT_EQ(chosen, ReadPictureFile(std::filesystem::path(std::u8string(path.begin(), path.end()))));
  EXPECT_EQ(session.UndoName(), "картинка «лес.png»");
  ASSERT_TRUE(session.HasPicture());
  EXPECT_EQ(session.ComposedRecipe().Background, session.Background());
  session.Undo();
  EXPECT_TRUE(session.Background().Empty());
  EXPECT_TRUE(dialogs.Errors.empty());

  // The next picture dialog opens where this one was found.
  dialogs.FileAnswers = {std::nullopt};
  session.ChooseBackground();
  EXPECT_EQ(dialogs.FileDialogs.back().Folder, scratch.Path().string());
  EXPECT_EQ(session.TakeRead(), nullptr) << "Cancel reads nothing";
}

TEST_F(SessionBackgroundReads, AFileThatCannotBeReadSaysWhyAndChangesNothing) {
  session.SetCalendarPlace(CalendarPlace::Top);
  const SessionState before = session.State();
  const std::string undo = session.UndoCaption();
  for (const std::string& path : {scratch.Write("плохая.png", "не картинка"), scratch.File("нет.jpg")}) {
    SCOPED_TRACE(path);
    dialogs.Errors.clear();
    const auto read = StartChoosing(path);
    ASSERT_NE(read, nullptr);
    read->Run();
    read->Apply();
    EXPECT_FALSE(session.Busy());
    ASSERT_EQ(dialogs.Errors.size(), 1u);
    EXPECT_NE(dialogs.Errors.front().find(FileNameOf(path)), std::string::npos) << dialogs.Errors.front();
    EXPECT_EQ(session.State(), before);
    EXPECT_EQ(session.UndoCaption(), undo);
  }
}

TEST_F(SessionBackgroundReads, ACancelledReadChangesNothing) {
  const auto read = StartChoosing(scratch.Write("лес.png", PngOf(4, 4, {1, 2, 3})));
  ASSERT_NE(read, nullptr);
  read->Cancel();
  read->Run();
  read->Apply();
  EXPECT_FALSE(session.Busy());
  EXPECT_TRUE(session.Background().Empty());
  EXPECT_FALSE(session.CanUndo());
  EXPECT_TRUE(dialogs.Errors.empty());
}

// A folder gives the months its pictures in name order, from January, round again after the last;
// a single file gives every month the same. The files are those of the recipe the session gives
// with those pictures behind the calendar.
TEST_F(SessionBackgroundReads, TheYearTakesAPictureOrAFolderOfThemOneAMonth) {
  std::filesystem::create_directories(scratch.Path() / "лето");
  const std::string second = scratch.Write("лето/2-поле.png", PngOf(50, 40, {200, 200, 0}));
  const std::string first = scratch.Write("лето/1-море.png", PngOf(30, 60, {0, 0, 200}));
  scratch.Write("лето/заметки.txt", "не картинка");
  const auto read = [](const std::string& path) {
    return std::make_shared<const BackgroundPicture>(
        ReadPictureFile(std::filesystem::path(std::u8string(path.begin(), path.end()))));
  };
  const struct {
    const char* Name;
    std::string Pictures;
    BackgroundPictures Expected;
    std::string Progress;
  } rows[] = {
      {"a folder", scratch.File("лето"), {read(first), read(second)}, "Чтение картинок из папки «лето»..."},
      {"a file", first, {read(first)}, "Чтение картинки «1-море.png»..."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const std::string folder = scratch.File(std::string("обои-") + row.Name);
    const YearExportChoice choice{2025, folder, false, "", false, row.Pictures};
    dialogs.YearAnswers = {choice};
    dialogs.ProgressTexts.clear();
    session.SaveYear();
    const auto started = session.TakeRead();
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->ProgressText(), row.Progress);
    started->Run();
    started->Apply();
    RunReads();
    ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors.front();
    WallpaperRecipe year = session.Recipe();
    year.Background.Pictures = row.Expected;
    for (const int month : {1, 2, 3}) {
      SCOPED_TRACE(month);
      const std::vector<std::uint8_t> expected = RenderRecipeMonth(year, month).Bytes;
      EXPECT_TRUE(testing::ReadBytes(folder + "/" + SuggestedFileName(2025, month, GifFormat)) ==
                  std::string(expected.begin(), expected.end()));
    }
    EXPECT_TRUE(session.Background().Empty()) << "the year's pictures are the year's alone";
    EXPECT_FALSE(session.CanUndo());
  }
}

// A folder with no picture in it, or a picture in it that cannot be read, writes nothing.
TEST_F(SessionBackgroundReads, AYearWhosePicturesCannotBeReadWritesNothing) {
  std::filesystem::create_directories(scratch.Path() / "пусто");
  std::filesystem::create_directories(scratch.Path() / "битые");
  scratch.Write("битые/1.png", PngOf(8, 8, {1, 1, 1}));
  scratch.Write("битые/2.jpg", "обрезано");
  for (const char* pictures : {"пусто", "битые"}) {
    SCOPED_TRACE(pictures);
    dialogs.Errors.clear();
    const YearExportChoice choice{2025, scratch.File("обои"), false, "", false, scratch.File(pictures)};
    dialogs.YearAnswers = {choice};
    session.SaveYear();
    RunReads();
    EXPECT_EQ(dialogs.Errors.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "обои"));
  }
}

}  // namespace
}  // namespace tarvin
