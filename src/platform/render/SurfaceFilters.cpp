/*
 * Filters ARGB8888 pixels on the CPU with 4×5 colour matrices and builds blurred alpha masks for
 * glows. Matrices can be composed, rounded and turned into a text key before they are applied to
 * one colour or a whole surface. The surface functions leave the source's pixels alone and return
 * a new surface, which the caller must free, or null when the source is null or SDL cannot convert
 * or create a surface.
 */
#include "platform/render/SurfaceFilters.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL.h>

namespace pf::filters {

// The result applies inner first, then outer, so the order of the arguments matters. Inner's
// offsets pass through outer's factors before outer's own are added: adding 10 and then doubling
// gives an offset of 20.
ColorMatrix compose(const ColorMatrix& outer, const ColorMatrix& inner) {
  ColorMatrix out{};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 5; ++c) {
      double v = 0;
      for (int k = 0; k < 4; ++k) v += outer[r * 5 + k] * inner[k * 5 + c];
      if (c == 4) v += outer[r * 5 + 4];
      out[r * 5 + c] = v;
    }
  }
  return out;
}

// Rounds to the same steps as cacheKey, whole numbers for offsets and 1/256 for factors, so a
// matrix and its quantized form share one key.
ColorMatrix quantize(const ColorMatrix& m) {
  ColorMatrix q{};
  for (int i = 0; i < 20; ++i) q[i] = (i % 5 == 4) ? std::round(m[i]) : std::round(m[i] * 256) / 256;
  return q;
}

std::string cacheKey(const ColorMatrix& m) {
  std::string k;
  for (int i = 0; i < 20; ++i) {
    k += std::to_string(static_cast<long>(std::lround((i % 5 == 4) ? m[i] : m[i] * 256)));
    k += ',';
  }
  return k;
}

namespace {
inline std::uint8_t clampByte(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }
}  // namespace

std::uint32_t applyToColor(const ColorMatrix& m, std::uint32_t argb) {
  // Matrix rows and columns run red, green, blue, alpha, whereas the packed colour has alpha in
  // its top byte.
  double in[4] = {static_cast<double>((argb >> 16) & 0xFF), static_cast<double>((argb >> 8) & 0xFF),
                  static_cast<double>(argb & 0xFF), static_cast<double>(argb >> 24)};
  std::uint8_t out[4];
  for (int r = 0; r < 4; ++r)
    out[r] = clampByte(m[r * 5] * in[0] + m[r * 5 + 1] * in[1] + m[r * 5 + 2] * in[2] + m[r * 5 + 3] * in[3] + m[r * 5 + 4]);
  return (std::uint32_t{out[3]} << 24) | (std::uint32_t{out[0]} << 16) | (std::uint32_t{out[1]} << 8) | out[2];
}

namespace {
// Sets owned only when a conversion was made; the caller then frees the result, but must not free
// a source handed straight back.
SDL_Surface* asArgb(SDL_Surface* src, bool& owned) {
  owned = false;
  if (src->format->format == SDL_PIXELFORMAT_ARGB8888) return src;
  owned = true;
  return SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
}

std::uint32_t* row(SDL_Surface* s, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
}

// A running-sum box blur of one line of alpha values, `r` pixels each side.
void boxBlur(const std::vector<float>& in, std::vector<float>& out, int n, int stride, int offset, int r) {
  if (r <= 0) {
    for (int i = 0; i < n; ++i) out[offset + i * stride] = in[offset + i * stride];
    return;
  }
  double sum = 0;
  int width = 2 * r + 1;
  // Pixels beyond the line count as 0 while the divisor stays the full width, so the blur fades at
  // the ends.
  auto at = [&](int i) { return (i < 0 || i >= n) ? 0.0 : static_cast<double>(in[offset + i * stride]); };
  for (int i = -r; i <= r; ++i) sum += at(i);
  for (int i = 0; i < n; ++i) {
    out[offset + i * stride] = static_cast<float>(sum / width);
    sum += at(i + r + 1) - at(i - r);
  }
}
}  // namespace

SDL_Surface* colorMatrixCopy(SDL_Surface* src, const ColorMatrix& m) {
  if (!src) return nullptr;
  bool owned = false;
  SDL_Surface* s = asArgb(src, owned);
  if (!s) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out) {
    for (int y = 0; y < s->h; ++y) {
      const std::uint32_t* in = row(s, y);
      std::uint32_t* o = row(out, y);
      // A fully transparent pixel becomes 0 whatever its hidden colour, unless the matrix has a
      // positive alpha offset.
      for (int x = 0; x < s->w; ++x) o[x] = (in[x] >> 24) == 0 && m[19] <= 0 ? 0 : applyToColor(m, in[x]);
    }
  }
  if (owned) SDL_FreeSurface(s);
  return out;
}

// The blur radius plus one spare pixel: a blur of 6 gives 4, a blur of 0 gives 1. glowMask
// subtracts that one to get the radius back, so both must change together.
int glowPad(double blur) { return std::max(0, static_cast<int>(std::lround(blur / 2))) + 1; }

SDL_Surface* glowMask(SDL_Surface* src, double blurX, double blurY, double strength, int& padX, int& padY) {
  if (!src) return nullptr;
  bool owned = false;
  SDL_Surface* s = asArgb(src, owned);
  if (!s) return nullptr;
  padX = glowPad(blurX);
  padY = glowPad(blurY);
  int w = s->w + 2 * padX, h = s->h + 2 * padY;
  std::vector<float> a(static_cast<std::size_t>(w) * h, 0), b(a.size(), 0);
  for (int y = 0; y < s->h; ++y) {
    const std::uint32_t* in = row(s, y);
    for (int x = 0; x < s->w; ++x) a[static_cast<std::size_t>(y + padY) * w + x + padX] = static_cast<float>(in[x] >> 24);
  }
  if (owned) SDL_FreeSurface(s);
  int rx = padX - 1, ry = padY - 1;
  // Rows are blurred from a into b, then columns from b back into a, which holds the final mask.
  for (int y = 0; y < h; ++y) boxBlur(a, b, w, 1, y * w, rx);
  for (int x = 0; x < w; ++x) boxBlur(b, a, h, w, x, ry);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  for (int y = 0; y < h; ++y) {
    std::uint32_t* o = row(out, y);
    for (int x = 0; x < w; ++x) {
      std::uint32_t alpha = clampByte(a[static_cast<std::size_t>(y) * w + x] * strength);
      // White with varying alpha.
      o[x] = (alpha << 24) | 0xFFFFFF;
    }
  }
  return out;
}

}  // namespace pf::filters
