// A session on 14 February 2025 whose dialogs a script answers, a settings store in memory, and
// the reads the session starts run at once on the test's thread, as a front end runs them on
// another.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "dates/ics_calendar.h"
#include "session/editing_session.h"
#include "support/scratch_folder.h"
#include "support/scripted_environment.h"

namespace tarvin::testing {

class MemorySettings final : public SettingsStore {
 public:
  std::string Read(const std::string& key) const override {
    const auto found = Values.find(key);
    return found == Values.end() ? "" : found->second;
  }
  void Write(const std::string& key, const std::string& value) override {
    if (value.empty()) {
      Values.erase(key);
    } else {
      Values[key] = value;
    }
  }
  std::map<std::string, std::string> Values;
};

class SessionTest : public ::testing::Test {
 protected:
  // The desktop's reader of calendar files, as the window hands it in.
  SessionTest() { session.ReadCalendarsWith(&ReadIcsCalendar); }

  // Runs and applies every read the session has started, as the front end's loop would;
  // `cancel` cancels each before it runs.
  void RunReads(bool cancel = false) {
    while (const auto read = session.TakeRead()) {
      if (cancel) read->Cancel();
      read->Run();
      read->Apply();
    }
    EXPECT_FALSE(session.Busy());
  }
  // The cell that carries `day` in the month shown.
  int CellOf(int day) const { return session.Model().CellOfDayShown(day); }

  ScratchFolder scratch;
  FixedClock clock{{2025, 2, 14}};
  ScriptedDialogs dialogs;
  MemorySettings settings;
  EditingSession session{dialogs, clock, &settings};
};

}  // namespace tarvin::testing
