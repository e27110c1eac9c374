// A shown main window on 14 February 2025 whose dialogs a script answers, and the helpers the
// window tests share: find a control by its object name, click it, read what it shows.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QColor>
#include <QPushButton>
#include <QTest>
#include <string>

#include "app/day_cell_widget.h"
#include "app/main_window.h"
#include "app/qt_colors.h"
#include "support/scripted_environment.h"

namespace tarvin::testing {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }

  template <typename Widget = QWidget>
  Widget* Find(const std::string& name) {
    auto* widget = form.findChild<Widget*>(QString::fromStdString(name));
    EXPECT_NE(widget, nullptr) << "no control " << name;
    return widget;
  }

  DayCellWidget* Cell(const std::string& name) { return Find<DayCellWidget>(name); }

  // A click as a person makes it: press and release of the left button on the control.
  void Click(const std::string& name) {
    if (QWidget* widget = Find(name)) QTest::mouseClick(widget, Qt::LeftButton);
  }

  void Choose(const std::string& menuItem) {
    if (auto* action = Find<QAction>(menuItem)) action->trigger();
  }

  static QColor Shown(TColor color) { return ToQColor(color); }

  FixedClock clock{{2025, 2, 14}};
  ScriptedDialogs dialogs;
  TForm1 form{dialogs, clock};
};

// February 2025 begins on a Saturday: day d stands in cell d + 5, cells 1..5 and 34..42 are empty.
inline constexpr int February2025Offset = 5;

}  // namespace tarvin::testing
