#include "app/fitted_font.h"

#include <QFontMetrics>
#include <algorithm>

namespace tarvin {
namespace {

inline constexpr int FullStretch = 100;

int TextWidth(const QFont& font, const QString& text) { return QFontMetrics(font).horizontalAdvance(text); }

}  // namespace

QFont NarrowedToFit(const QFont& font, const QString& text, int width) {
  const int needed = TextWidth(font, text);
  if (needed <= width || needed == 0) return font;
  QFont narrowed = font;
  // Start from the proportional guess; glyph advances round to whole pixels, so step down from there.
  int stretch = std::clamp(FullStretch * width / needed, MinimumStretch, FullStretch);
  narrowed.setStretch(stretch);
  while (stretch > MinimumStretch && TextWidth(narrowed, text) > width) narrowed.setStretch(--stretch);
  return narrowed;
}

}  // namespace tarvin
