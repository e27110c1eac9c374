/*
 * Rounds percentages for progress reports and passes an item's warnings to its owning image.
 */
#include "gif/gif_items.h"

#include "gif/gif_image.h"

namespace tarvin {

int PercentOf(long long part, long long whole) {
  if (whole <= 0) return 0;
  return static_cast<int>((part * 200 + whole) / (2 * whole));
}

void TGIFItem::Warn(TGIFSeverity severity, const std::string& message) const { owner_->Warn(severity, message); }

}  // namespace tarvin
