// The dialogs a command of the session asks, answered for the page: the page's own controls have
// already been used (a colour picked, a size typed) when the command runs, so each
// dialog gives that answer; what the command says is kept for the page to show.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "model/environment.h"

namespace tarvin::web {

class PageDialogs : public UserDialogs {
 public:
  // The answers for the next command; each is given once.
  std::optional<TColor> Color;
  std::optional<std::string> ScreenSize;
  // What the command said.
  std::string Message;
  std::string Error;

  TColor PickColor(TColor preset) override { return Take(Color).value_or(preset); }
  // The page hands the session a file's bytes and downloads the bytes it makes: no command of
  // the page opens a file dialog.
  std::optional<std::string> RunOpenDialog(const FileDialogOptions&) override { return std::nullopt; }
  std::optional<std::string> RunSaveDialog(const FileDialogOptions&) override { return std::nullopt; }
  void ShowMessage(const std::string& text) override { Append(Message, text); }
  void ShowError(const std::string& text) override { Append(Error, text); }
  // The page's downloads replace nothing on the computer; the browser names a second copy.
  bool AskYesNo(const std::string&) override { return true; }
  std::optional<YearExportChoice> RunYearExportDialog(const YearExportChoice&, int) override { return std::nullopt; }
  // A size the design cannot take is refused as the dialog refuses it, and the dialog closes.
  std::optional<std::string> RunScreenSizeDialog(const std::string&, const ScreenSizeCheck& check) override {
    std::optional<std::string> typed = Take(ScreenSize);
    if (!typed) return std::nullopt;
    if (std::string refusal = check(*typed); !refusal.empty()) {
      ShowError(refusal);
      return std::nullopt;
    }
    return typed;
  }
  std::unique_ptr<ProgressNotice> ShowProgress(const std::string&, std::function<void()>) override { return nullptr; }

  // Forgets what the last command said and the answers it did not use.
  void Clear() {
    Color.reset();
    ScreenSize.reset();
    Message.clear();
    Error.clear();
  }

 private:
  static void Append(std::string& said, const std::string& text) {
    if (!said.empty()) said += "\n\n";
    said += text;
  }
  template <typename T>
  static std::optional<T> Take(std::optional<T>& answer) {
    std::optional<T> taken = std::move(answer);
    answer.reset();
    return taken;
  }
};

}  // namespace tarvin::web
