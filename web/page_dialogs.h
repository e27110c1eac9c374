// The dialogs a command of the core asks, answered for the page: the colour the person has
// already picked in the page's own colour chooser, and the message kept for the page to show.
#pragma once

#include <memory>
#include <string>

#include "model/environment.h"

namespace tarvin::web {

class PageDialogs : public UserDialogs {
 public:
  explicit PageDialogs(TColor picked) : picked_(picked) {}

  TColor PickColor(TColor) override { return picked_; }
  std::optional<std::string> RunOpenDialog(const FileDialogOptions&) override { return std::nullopt; }
  std::optional<std::string> RunSaveDialog(const FileDialogOptions&) override { return std::nullopt; }
  void ShowMessage(const std::string& text) override { message_ = text; }
  void ShowError(const std::string& text) override { message_ = text; }
  bool AskYesNo(const std::string&) override { return true; }
  std::optional<YearExportChoice> RunYearExportDialog(const YearExportChoice&, int) override { return std::nullopt; }
  std::optional<std::string> RunScreenSizeDialog(const std::string&, const ScreenSizeCheck&) override { return std::nullopt; }
  std::unique_ptr<ProgressNotice> ShowProgress(const std::string&, std::function<void()>) override { return nullptr; }

  const std::string& Message() const { return message_; }

 private:
  TColor picked_;
  std::string message_;
};

}  // namespace tarvin::web
