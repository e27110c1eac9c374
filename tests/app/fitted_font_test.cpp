// A caption that fits keeps its font; one that does not gets narrower letters of the same height.
#include "app/fitted_font.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

namespace tarvin {
namespace {

struct FitRow {
  const char* Name;
  const char* Text;
  int Shrink;  // pixels taken from the text's own width to give the room
};

TEST(NarrowedToFit, NarrowsOnlyWhatDoesNotFitAndKeepsTheHeight) {
  QFont font;
  font.setPointSize(8);
  const FitRow rows[] = {
      {"fits with room to spare", "месяц", -10},
      {"fits exactly", "цифры", 0},
      {"a few pixels too wide", "задний фон", 4},
      {"a fifth too wide", "фон вых. дн", 12},
  };
  for (const FitRow& row : rows) {
    SCOPED_TRACE(row.Name);
    const QString text = QString::fromUtf8(row.Text);
    const int width = QFontMetrics(font).horizontalAdvance(text) - row.Shrink;
    const QFont fitted = NarrowedToFit(font, text, width);
    EXPECT_LE(QFontMetrics(fitted).horizontalAdvance(text), width);
    EXPECT_EQ(fitted.pointSize(), font.pointSize());
    EXPECT_EQ(fitted.stretch() == QFont::AnyStretch || fitted.stretch() == QFont::Unstretched, row.Shrink <= 0);
  }
}

TEST(NarrowedToFit, NeverNarrowsBeyondTheMinimum) {
  QFont font;
  font.setPointSize(8);
  const QFont fitted = NarrowedToFit(font, QStringLiteral("Сгенерировать"), 5);
  EXPECT_EQ(fitted.stretch(), MinimumStretch);
}

}  // namespace
}  // namespace tarvin
