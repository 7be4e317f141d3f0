#pragma once

#include <array>
#include <cstdint>
#include <string>

struct SDL_Surface;

namespace pf::filters {

// A 4x5 colour matrix as ColorMatrixFilter holds it.
using ColorMatrix = std::array<double, 20>;

// `inner` first, then `outer` (a child's filter runs before its parent's).
ColorMatrix compose(const ColorMatrix& outer, const ColorMatrix& inner);
// Coefficients rounded to 1/256 (offsets to whole steps): matrices that draw the same pixels
// share one cached picture, and a tween does not make a new one for every invisible change.
ColorMatrix quantize(const ColorMatrix& m);
std::string cacheKey(const ColorMatrix& m);
// One straight-alpha colour 0xAARRGGBB through the matrix.
std::uint32_t applyToColor(const ColorMatrix& m, std::uint32_t argb);

// New ARGB8888 surfaces; the caller frees them. Null when the source is null.
SDL_Surface* colorMatrixCopy(SDL_Surface* src, const ColorMatrix& m);
// A white picture whose alpha is the source's alpha blurred by a box of blurX × blurY and
// multiplied by the strength, grown by `padX`/`padY` pixels on every side to hold the blur.
SDL_Surface* glowMask(SDL_Surface* src, double blurX, double blurY, double strength, int& padX, int& padY);
int glowPad(double blur);

}  // namespace pf::filters
