// The window keeps the control sizes it was laid out with for a narrow 11-pixel font. Today's
// sans-serif fonts of the same height are wider, so a caption that would not fit its control
// gets narrower letters, never shorter ones.
#pragma once

#include <QFont>
#include <QString>

namespace tarvin {

// `font`, or `font` horizontally condensed just enough for `text` to take at most `width`
// pixels; no narrower than MinimumStretch percent.
QFont NarrowedToFit(const QFont& font, const QString& text, int width);

inline constexpr int MinimumStretch = 70;

}  // namespace tarvin
