// "Просмотр GIF" opened by a double click on the picture: the time from the click until the
// preview is on screen and painted, first opening (the window is made) and later ones (it is
// shown again), printed beside the time of "Сгенерировать" and the 100 ms budget. Runs on Qt's
// offscreen platform unless told otherwise.
#include <QApplication>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/gif_preview_window.h"
#include "app/main_window.h"
#include "model/environment.h"
#include "support/timing.h"

namespace {

using tarvin::bench::Median;
using tarvin::bench::MillisecondsSince;
using Clock = tarvin::bench::Stopwatch;

inline constexpr double BudgetMillis = 100.0;
inline constexpr int Rounds = 25;

class BenchClock final : public tarvin::Clock {
 public:
  tarvin::CalendarDate Today() const override { return {2025, 2, 14}; }
};

// No dialog is ever shown: the benchmark presses no button that asks.
class NoDialogs final : public tarvin::UserDialogs {
 public:
  tarvin::TColor PickColor(tarvin::TColor preset) override { return preset; }
  std::optional<std::string> RunOpenDialog(const tarvin::FileDialogOptions&) override { return std::nullopt; }
  std::optional<std::string> RunSaveDialog(const tarvin::FileDialogOptions&) override { return std::nullopt; }
  void ShowMessage(const std::string&) override {}
  void ShowError(const std::string& text) override { std::fprintf(stderr, "error: %s\n", text.c_str()); }
  bool AskYesNo(const std::string&) override { return false; }
  std::optional<tarvin::YearExportChoice> RunYearExportDialog(const tarvin::YearExportChoice&, int) override {
    return std::nullopt;
  }
  std::optional<std::string> RunScreenSizeDialog(const std::string&, const tarvin::ScreenSizeCheck&) override {
    return std::nullopt;
  }
  std::unique_ptr<tarvin::ProgressNotice> ShowProgress(const std::string&, std::function<void()>) override {
    return nullptr;
  }
};

// A double click on the picture, then events until the preview's window is exposed, then one
// paint of it.
double OpenPreview(tarvin::TForm1& form) {
  const auto start = Clock::now();
  QTest::mouseDClick(form.findChild<QWidget*>(QStringLiteral("Image1")), Qt::LeftButton);
  auto* preview = form.findChild<tarvin::GifPreviewWindow*>(QStringLiteral("GifPreview"));
  while (preview == nullptr || preview->windowHandle() == nullptr || !preview->windowHandle()->isExposed()) {
    QCoreApplication::processEvents();
    preview = form.findChild<tarvin::GifPreviewWindow*>(QStringLiteral("GifPreview"));
  }
  preview->repaint();
  const double spent = MillisecondsSince(start);
  preview->close();
  QCoreApplication::processEvents();
  return spent;
}

// "Сгенерировать" clicked, each time until its handler returns.
std::vector<double> TimeGenerate(tarvin::TForm1& form) {
  std::vector<double> times;
  for (int round = 0; round < Rounds; ++round) {
    const auto start = Clock::now();
    QTest::mouseClick(form.findChild<QWidget*>(QStringLiteral("Button1")), Qt::LeftButton);
    times.push_back(MillisecondsSince(start));
  }
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const BenchClock clock;
  NoDialogs dialogs;
  tarvin::TForm1 form(dialogs, clock);
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;

  const std::vector<double> generate = TimeGenerate(form);
  const double firstOpen = OpenPreview(form);
  std::vector<double> reopen;
  for (int round = 0; round < Rounds; ++round) reopen.push_back(OpenPreview(form));
  // While the preview is open, "Сгенерировать" also brings it up to date.
  form.findChild<QWidget*>(QStringLiteral("GifPreview"))->show();
  const std::vector<double> generateOpen = TimeGenerate(form);
  const double worst = std::max(firstOpen, *std::max_element(reopen.begin(), reopen.end()));

  std::printf("GIF preview after a double click on the picture (%s platform)\n",
              qPrintable(QGuiApplication::platformName()));
  // Figures first: the Russian labels are wider in bytes than on screen.
  std::printf("  %8.3f ms  \"Сгенерировать\" (median)\n", Median(generate));
  std::printf("  %8.3f ms  \"Сгенерировать\" with the preview open (median)\n", Median(generateOpen));
  std::printf("  %8.3f ms  preview, first opening (window made)\n", firstOpen);
  std::printf("  %8.3f ms  preview, opened again (median)\n", Median(reopen));
  std::printf("  %8.3f ms  budget for the slowest opening -> %s\n", BudgetMillis,
              worst < BudgetMillis ? "met" : "MISSED");
  return 0;
}
