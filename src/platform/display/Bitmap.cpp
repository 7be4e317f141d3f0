/*
 * Takes a bitmap's bounds from its picture's size and its digest from the picture's id and
 * version, not its pixels.
 */
#include "platform/display/Bitmap.h"

namespace pf {

Rect Bitmap::contentBounds() const {
  if (!image_) return {};
  return {0, 0, static_cast<double>(image_->width()), static_cast<double>(image_->height())};
}

void Bitmap::digestContent(Digest& d) const {
  d.add(std::uint64_t{0xB1}).add(smoothing);
  if (image_) d.add(image_->id()).add(image_->version());
}

}  // namespace pf
