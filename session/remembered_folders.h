// Which folder a file dialog opens in: the folder of the file last chosen of the same kind in
// this run (colours, marks, calendars, pictures saved, pictures behind the calendar); before one, the folder of the
// file last chosen of any kind; before any, the dialog's own. Nothing of it outlasts the run.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "model/environment.h"

namespace tarvin {

enum class FileKind { Colors, Marks, Calendar, Picture, Background, Other };

// The kind of file a dialog is for, told by the extension of the name or pattern it suggests (the
// first of the patterns, where it suggests several).
FileKind FileKindOf(const FileDialogOptions& options);

// The person's dialogs with the start folder filled in and the folder of every answer kept.
class RememberedFolders final : public UserDialogs {
 public:
  explicit RememberedFolders(UserDialogs& dialogs) : dialogs_(dialogs) {}

  // Where a dialog for that kind starts now; empty for the dialog's own choice.
  std::string FolderFor(FileKind kind) const;
  // The folder of `path` becomes the one its kind, and any dialog without one, starts in.
  void Remember(FileKind kind, const std::string& path);
  // The same for a folder itself, as the year dialog answers one.
  void RememberFolder(FileKind kind, const std::string& folder);

  TColor PickColor(TColor preset) override { return dialogs_.PickColor(preset); }
  std::optional<std::string> RunOpenDialog(const FileDialogOptions& options) override;
  std::optional<std::string> RunSaveDialog(const FileDialogOptions& options) override;
  void ShowMessage(const std::string& text) override { dialogs_.ShowMessage(text); }
  void ShowError(const std::string& text) override { dialogs_.ShowError(text); }
  bool AskYesNo(const std::string& question) override { return dialogs_.AskYesNo(question); }
  std::optional<YearExportChoice> RunYearExportDialog(const YearExportChoice& preset, int shownYear) override {
    return dialogs_.RunYearExportDialog(preset, shownYear);
  }
  std::optional<std::string> RunScreenSizeDialog(const std::string& shown, const ScreenSizeCheck& check) override {
    return dialogs_.RunScreenSizeDialog(shown, check);
  }
  std::unique_ptr<ProgressNotice> ShowProgress(const std::string& text, std::function<void()> cancel) override {
    return dialogs_.ShowProgress(text, std::move(cancel));
  }

 private:
  using Asking = std::optional<std::string> (UserDialogs::*)(const FileDialogOptions&);
  std::optional<std::string> Run(Asking ask, const FileDialogOptions& options);

  UserDialogs& dialogs_;
  std::array<std::string, static_cast<std::size_t>(FileKind::Other) + 1> folders_;
  std::string lastFolder_;
};

}  // namespace tarvin
