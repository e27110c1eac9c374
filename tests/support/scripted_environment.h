// A scripted stand-in for the person at the window: a fixed date, and queued
// answers for the dialogs. Every dialog and message is recorded so tests can check what was
// asked and shown. An unexpected dialog fails the test instead of blocking.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/environment.h"

namespace tarvin::testing {

class FixedClock : public Clock {
 public:
  explicit FixedClock(CalendarDate today = {2025, 2, 14}) : today_(today) {}
  CalendarDate Today() const override { return today_; }
  void SetToday(CalendarDate today) { today_ = today; }

 private:
  CalendarDate today_;
};

class ScriptedDialogs : public UserDialogs {
 public:
  // Answers for the colour dialog: a colour means OK with it, nothing means Cancel.
  std::deque<std::optional<TColor>> ColorAnswers;
  std::deque<std::optional<std::string>> FileAnswers;

  // Answers to the "Да"/"Нет" questions.
  std::deque<bool> YesNoAnswers;
  // Answers for the year dialog: a choice means OK with it, nothing means Cancel.
  std::deque<std::optional<YearExportChoice>> YearAnswers;
  // Answers for "Другой размер...": a text typed and OK, nothing for Cancel. A text the dialog's
  // check refuses keeps the dialog open for the next answer.
  std::deque<std::optional<std::string>> ScreenAnswers;
  // When set, the person presses "Отмена" as soon as a progress notice appears.
  bool CancelProgressAtOnce = false;

  std::vector<TColor> ColorPresets;
  std::vector<FileDialogOptions> FileDialogs;
  std::vector<std::string> Messages;
  std::vector<std::string> Errors;
  std::vector<std::string> Questions;
  std::vector<YearExportChoice> YearPresets;
  std::vector<std::string> ScreenPresets;
  std::vector<std::string> ScreenRefusals;
  std::vector<std::string> ProgressTexts;
  int ProgressNoticesUp = 0;

  TColor PickColor(TColor preset) override {
    ColorPresets.push_back(preset);
    if (ColorAnswers.empty()) {
      ADD_FAILURE() << "unexpected colour dialog";
      return preset;
    }
    const auto answer = ColorAnswers.front();
    ColorAnswers.pop_front();
    return answer.value_or(preset);
  }
  std::optional<std::string> RunOpenDialog(const FileDialogOptions& options) override { return NextFile(options); }
  std::optional<std::string> RunSaveDialog(const FileDialogOptions& options) override { return NextFile(options); }
  void ShowMessage(const std::string& text) override { Messages.push_back(text); }
  void ShowError(const std::string& text) override { Errors.push_back(text); }
  bool AskYesNo(const std::string& question) override {
    Questions.push_back(question);
    if (YesNoAnswers.empty()) {
      ADD_FAILURE() << "unexpected question " << question;
      return false;
    }
    const bool answer = YesNoAnswers.front();
    YesNoAnswers.pop_front();
    return answer;
  }
  std::optional<YearExportChoice> RunYearExportDialog(const YearExportChoice& preset, int /*shownYear*/) override {
    YearPresets.push_back(preset);
    if (YearAnswers.empty()) {
      ADD_FAILURE() << "unexpected year dialog";
      return std::nullopt;
    }
    auto answer = YearAnswers.front();
    YearAnswers.pop_front();
    return answer;
  }
  std::optional<std::string> RunScreenSizeDialog(const std::string& shown, const ScreenSizeCheck& check) override {
    ScreenPresets.push_back(shown);
    while (!ScreenAnswers.empty()) {
      const auto answer = ScreenAnswers.front();
      ScreenAnswers.pop_front();
      if (!answer) return std::nullopt;
      const std::string refusal = check(*answer);
      if (refusal.empty()) return answer;
      ScreenRefusals.push_back(refusal);
    }
    ADD_FAILURE() << "unexpected screen size dialog, or no answer it takes";
    return std::nullopt;
  }
  std::unique_ptr<ProgressNotice> ShowProgress(const std::string& text, std::function<void()> cancel) override {
    ProgressTexts.push_back(text);
    if (CancelProgressAtOnce) cancel();
    return std::make_unique<Notice>(ProgressNoticesUp);
  }

 private:
  class Notice final : public ProgressNotice {
   public:
    explicit Notice(int& up) : up_(up) { ++up_; }
    ~Notice() override { --up_; }

   private:
    int& up_;
  };

  std::optional<std::string> NextFile(const FileDialogOptions& options) {
    FileDialogs.push_back(options);
    if (FileAnswers.empty()) {
      ADD_FAILURE() << "unexpected file dialog " << options.Name;
      return std::nullopt;
    }
    auto answer = FileAnswers.front();
    FileAnswers.pop_front();
    return answer;
  }
};

}  // namespace tarvin::testing
