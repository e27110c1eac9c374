// Qt's parent owns its children and deletes them with itself: MakeChild builds a widget (or a
// layout) for a parent given among its arguments and hands it over.
#pragma once

#include <memory>
#include <utility>

namespace tarvin {

template <typename Widget, typename... Args>
Widget* MakeChild(Args&&... args) {
  return std::make_unique<Widget>(std::forward<Args>(args)...).release();
}

}  // namespace tarvin
