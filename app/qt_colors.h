// The bridge between the core's TColor and Qt's QColor. A window-system colour is shown as the
// RGB value the core resolves it to, so the screen and the picture always agree.
#pragma once

#include <QColor>

#include "model/color.h"

namespace tarvin {

QColor ToQColor(TColor color);

// A plain RGB TColor (high byte zero), as the colour dialog hands it back.
TColor FromQColor(const QColor& color);

}  // namespace tarvin
