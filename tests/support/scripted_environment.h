// A scripted stand-in for the person at the window: a fixed date, and queued
// answers for the dialogs. Every dialog and message is recorded so tests can check what was
// asked and shown. An unexpected dialog fails the test instead of blocking.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <deque>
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

  std::vector<TColor> ColorPresets;
  std::vector<FileDialogOptions> FileDialogs;
  std::vector<std::string> Messages;
  std::vector<std::string> Errors;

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

 private:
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
