#include "platform/display/Bitmap.h"

namespace pf {

Rect Bitmap::contentBounds() const {
  if (!image_) return {};
  return {0, 0, static_cast<double>(image_->width()), static_cast<double>(image_->height())};
}

}  // namespace pf
