#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"

namespace pf {

// Shows a picture with its top-left corner at the origin. Without a picture it is empty.
class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(ImagePtr image = nullptr) : image_(std::move(image)) {}
  const ImagePtr& image() const { return image_; }
  void setImage(ImagePtr image) { image_ = std::move(image); touch(); }
  bool smoothing = true;

  Rect contentBounds() const override;
  void digestContent(Digest& d) const override;

 private:
  ImagePtr image_;
};

}  // namespace pf
