#pragma once

#include <cstdint>

#include "platform/display/DisplayObject.h"

namespace pf {

// A filled rectangle from the origin, optionally with rounded corners. A fully transparent
// one still takes the pointer (buttons use it as their hit box).
class FilledRect : public DisplayObject {
 public:
  FilledRect() = default;
  FilledRect(double w, double h, std::uint32_t color, double fillAlpha = 1, double radius = 0)
      : w(w), h(h), color(color), fillAlpha(fillAlpha), radius(radius) {}
  double w = 0;
  double h = 0;
  std::uint32_t color = 0;  // 0xRRGGBB
  double fillAlpha = 1;
  double radius = 0;

  Rect contentBounds() const override { return {0, 0, w, h}; }
  void digestContent(Digest& d) const override {
    d.add(std::uint64_t{0xF1}).add(w).add(h).add(color).add(fillAlpha).add(radius);
  }
};

}  // namespace pf
