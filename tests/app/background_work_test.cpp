// Long work off the user-interface thread: the outcome arrives on that thread, the window's event
// loop keeps running meanwhile, cancel reaches the job (from the notice, or at once as the window
// closes), and a job cut short by the window's end reports nothing.
#include "app/background_work.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "support/scripted_environment.h"

namespace tarvin {
namespace {

using namespace std::chrono_literals;
using testing::ScriptedDialogs;

// Waits, on the job's thread, until `done` or a stop, for at most ten seconds; true on a stop.
bool WaitForStop(std::stop_token stop, const std::atomic<bool>& done = false) {
  std::mutex mutex;
  std::condition_variable_any wake;
  std::unique_lock lock(mutex);
  for (int i = 0; i < 1000 && !done && !stop.stop_requested(); ++i)
    wake.wait_for(lock, stop, 10ms, [] { return false; });
  return stop.stop_requested();
}

struct Outcome {
  std::exception_ptr Error;
  bool Cancelled = false;
  bool OnTheWindowsThread = false;
};

class BackgroundWorkTest : public ::testing::Test {
 protected:
  void Start(BackgroundWork::Job job) {
    work.Start("Чтение календаря «дни.ics»...", std::move(job), [this](std::exception_ptr error, bool cancelled) {
      outcome = Outcome{error, cancelled, QThread::currentThread() == qApp->thread()};
    });
  }
  bool Finished() {
    return QTest::qWaitFor([this] { return outcome.has_value(); }, 10000);
  }

  ScriptedDialogs dialogs;
  BackgroundWork work{dialogs};
  std::optional<Outcome> outcome;
};

// The job waits for a timer of the user-interface thread: it can only end if that thread goes on
// taking its events while the job runs.
TEST_F(BackgroundWorkTest, TheWindowsEventsGoOnWhileTheJobRunsAndTheOutcomeArrivesThere) {
  std::atomic<bool> timerFired = false;
  QTimer::singleShot(50, [&timerFired] { timerFired = true; });
  Start([&timerFired](std::stop_token stop) { WaitForStop(stop, timerFired); });
  EXPECT_TRUE(work.Running());
  EXPECT_EQ(dialogs.ProgressTexts, std::vector<std::string>{"Чтение календаря «дни.ics»..."});
  EXPECT_EQ(dialogs.ProgressNoticesUp, 1);
  ASSERT_TRUE(Finished());
  EXPECT_TRUE(timerFired);
  EXPECT_FALSE(outcome->Error);
  EXPECT_FALSE(outcome->Cancelled);
  EXPECT_TRUE(outcome->OnTheWindowsThread);
  EXPECT_FALSE(work.Running());
  EXPECT_EQ(dialogs.ProgressNoticesUp, 0) << "the notice goes with the job";
}

TEST_F(BackgroundWorkTest, WhatTheJobThrowsArrivesWithTheOutcome) {
  Start([](std::stop_token) { throw std::runtime_error("Файл «дни.ics» не прочитан"); });
  ASSERT_TRUE(Finished());
  ASSERT_TRUE(outcome->Error);
  EXPECT_THROW(std::rethrow_exception(outcome->Error), std::runtime_error);
  EXPECT_FALSE(outcome->Cancelled);
}

TEST_F(BackgroundWorkTest, CancelAsksTheJobToStopAndMarksTheOutcome) {
  dialogs.CancelProgressAtOnce = true;
  std::atomic<bool> stopped = false;
  Start([&stopped](std::stop_token stop) { stopped = WaitForStop(stop); });
  ASSERT_TRUE(Finished());
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(outcome->Cancelled);
  EXPECT_EQ(dialogs.ProgressNoticesUp, 0);

  // The next job starts afresh.
  dialogs.CancelProgressAtOnce = false;
  outcome.reset();
  Start([](std::stop_token) {});
  ASSERT_TRUE(Finished());
  EXPECT_FALSE(outcome->Cancelled);
}

// The window closing cancels at once: the job is stopped and waited for, and its outcome arrives
// before Cancel returns. The stopped job's own report, still on its way, is dropped, even once
// the next job runs.
TEST_F(BackgroundWorkTest, CancelAtOnceFinishesTheJobThereAndDropsItsLateReport) {
  std::atomic<bool> stopped = false;
  Start([&stopped](std::stop_token stop) { stopped = WaitForStop(stop); });
  work.Cancel();
  EXPECT_TRUE(stopped);
  ASSERT_TRUE(outcome.has_value());
  EXPECT_TRUE(outcome->Cancelled);
  EXPECT_FALSE(work.Running());
  EXPECT_EQ(dialogs.ProgressNoticesUp, 0);

  outcome.reset();
  std::atomic<bool> release = false;
  Start([&release](std::stop_token stop) { WaitForStop(stop, release); });
  QTest::qWait(50);
  EXPECT_TRUE(work.Running()) << "the first job's report finished the second";
  EXPECT_FALSE(outcome.has_value());
  release = true;
  ASSERT_TRUE(Finished());
  EXPECT_FALSE(outcome->Cancelled);
  outcome.reset();
  work.Cancel();
  EXPECT_FALSE(outcome.has_value()) << "with nothing running, Cancel does nothing";
}

TEST_F(BackgroundWorkTest, OneJobAtATime) {
  std::atomic<bool> release = false;
  Start([&release](std::stop_token stop) { WaitForStop(stop, release); });
  EXPECT_THROW(Start([](std::stop_token) {}), std::logic_error);
  release = true;
  ASSERT_TRUE(Finished());
}

TEST(BackgroundWork, AJobCutShortByTheEndReportsNothing) {
  ScriptedDialogs dialogs;
  std::atomic<bool> stopped = false;
  bool reported = false;
  {
    BackgroundWork work(dialogs);
    work.Start(
        "", [&stopped](std::stop_token stop) { stopped = WaitForStop(stop); },
        [&reported](std::exception_ptr, bool) { reported = true; });
  }
  QCoreApplication::processEvents();
  EXPECT_TRUE(stopped);
  EXPECT_FALSE(reported);
  EXPECT_EQ(dialogs.ProgressNoticesUp, 0);
}

}  // namespace
}  // namespace tarvin
