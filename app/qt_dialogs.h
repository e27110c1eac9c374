// The window's dialogs and message boxes in Qt: the colour dialog (ColorDialog1), the open and
// save file dialogs (OpenDialog1, OpenDialog2, SaveDialog1, SavePictureDialog1), the plain message
// box, the error box, the yes-or-no question, the year dialog, the screen size of "Другой
// размер..." and the progress of long work.
// Each runs modally over the parent window and answers what the core asks. A file dialog opens in
// the folder its options name, else where Qt's own dialog opens.
#pragma once

#include <QFileDialog>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>

#include "model/environment.h"

namespace tarvin {

class QtDialogs final : public UserDialogs {
 public:
  // Starts the colour dialog's custom colours afresh: they last for this run only.
  explicit QtDialogs(QWidget* parent = nullptr);

  TColor PickColor(TColor preset) override;
  std::optional<std::string> RunOpenDialog(const FileDialogOptions& options) override;
  std::optional<std::string> RunSaveDialog(const FileDialogOptions& options) override;
  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  bool AskYesNo(const std::string& question) override;
  std::optional<YearExportChoice> RunYearExportDialog(const YearExportChoice& preset, int shownYear) override;
  std::optional<std::string> RunScreenSizeDialog(const std::string& shown, const ScreenSizeCheck& check) override;
  std::unique_ptr<ProgressNotice> ShowProgress(const std::string& text, std::function<void()> cancel) override;

  // The name filter Qt shows for a filter entry: "настройки цвета (*.tvc)".
  static QString NameFilter(const FileFilter& filter);

  // How long work may take before its progress dialog comes up: a moment, in milliseconds.
  static constexpr int ProgressDelay = 500;

 private:
  std::optional<std::string> RunFileDialog(const FileDialogOptions& options, QFileDialog::AcceptMode mode);

  QPointer<QWidget> parent_;
};

}  // namespace tarvin
