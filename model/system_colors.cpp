#include "model/system_colors.h"

namespace tarvin {

const SystemColorTable& DefaultSystemColors() {
  // The window system's standard scheme, by colour index (scroll bar, desktop, captions, menu,
  // window, frame, texts, borders, workspace, highlight, button face and shades, info tips...).
  static const SystemColorTable table = {{
      {200, 200, 200}, {0, 0, 0},     {153, 180, 209}, {191, 205, 219}, {240, 240, 240}, {255, 255, 255},
      {100, 100, 100}, {0, 0, 0},     {0, 0, 0},       {0, 0, 0},       {180, 180, 180}, {244, 247, 252},
      {171, 171, 171}, {0, 120, 215}, {255, 255, 255}, {240, 240, 240}, {160, 160, 160}, {109, 109, 109},
      {0, 0, 0},       {0, 0, 0},     {255, 255, 255}, {105, 105, 105}, {227, 227, 227}, {0, 0, 0},
      {255, 255, 225}, {0, 0, 0},     {0, 102, 204},   {185, 209, 234}, {215, 228, 242}, {51, 153, 255},
      {240, 240, 240},
  }};
  return table;
}

Rgb SystemColor(int index) {
  if (index < 0 || index >= SystemColorCount) return Rgb{};
  return DefaultSystemColors()[static_cast<std::size_t>(index)];
}

}  // namespace tarvin
