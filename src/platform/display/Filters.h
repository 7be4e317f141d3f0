#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Digest.h"

namespace pf {

// Filters are plain values that tweens may change at any time; the renderer caches what it
// computes from them by their values, so nothing is recomputed while they stay the same.
struct Filter {
  virtual ~Filter() = default;
  // Feeds every value that changes the look, so that a changed filter is drawn again.
  virtual void digest(Digest& d) const = 0;
};

struct GlowFilter : Filter {
  std::uint32_t color = 0xFF0000;  // 0xRRGGBB
  double alpha = 1;
  double blurX = 6;
  double blurY = 6;
  double strength = 2;

  void digest(Digest& d) const override {
    d.add(std::uint64_t{0x610E}).add(color).add(alpha).add(blurX).add(blurY).add(strength);
  }
};

// A 4x5 colour matrix, row-major: R' = m0 R + m1 G + m2 B + m3 A + m4 (offsets in 0..255).
struct ColorMatrixFilter : Filter {
  std::array<double, 20> m = identity();

  static std::array<double, 20> identity() {
    return {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
  }
  // A tint towards `color` by `amount` (0 leaves the colours, 1 gives the plain colour).
  static std::array<double, 20> tint(std::uint32_t color, double amount) {
    double k = 1 - amount;
    double r = ((color >> 16) & 0xFF) * amount, g = ((color >> 8) & 0xFF) * amount, b = (color & 0xFF) * amount;
    return {k, 0, 0, 0, r, 0, k, 0, 0, g, 0, 0, k, 0, b, 0, 0, 0, 1, 0};
  }
  bool isIdentity() const { return m == identity(); }

  void digest(Digest& d) const override {
    d.add(std::uint64_t{0xC013});
    for (double v : m) d.add(v);
  }
};

using FilterList = std::vector<std::shared_ptr<Filter>>;

}  // namespace pf
