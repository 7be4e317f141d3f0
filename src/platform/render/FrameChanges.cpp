/*
 * Compares the digest of the coming frame with that of the last one drawn, turns the difference
 * into output pixels to redraw, and owns the two textures that carry pixels over. The calls of a
 * frame build on each other: update() fills next_, canvas() tells whether plan() must start fresh,
 * and drawn() comes last because it swaps the digests. While drawnValid_ is false the whole output
 * is planned, though the copy may still serve.
 */
#include "platform/render/FrameChanges.h"

#include <cmath>

#include <SDL.h>

namespace pf {

namespace {

// A change covering at least 1/kCopyShare of the output is worth the copy.
constexpr double kCopyShare = 8;

// The whole output pixels a rectangle touches.
Rect snapOutward(const Rect& r) {
  if (r.empty()) return {};
  double l = std::floor(r.x), t = std::floor(r.y);
  // From x 10.3 to 15.3 gives 10 to 16, so partly covered edge pixels are redrawn too.
  return {l, t, std::ceil(r.right()) - l, std::ceil(r.bottom()) - t};
}

}  // namespace

FrameChanges::~FrameChanges() { dropTextures(); }

void FrameChanges::dropTextures() {
  if (copy_.texture) SDL_DestroyTexture(copy_.texture);
  if (canvas_.texture) SDL_DestroyTexture(canvas_.texture);
  copy_ = {};
  canvas_ = {};
  drawnValid_ = false;
}

bool FrameChanges::update(const Stage& stage, std::uint64_t placement) {
  next_.compute(stage, placement);
  return !drawnValid_ || !(next_ == drawn_);
}

FrameChanges::Plan FrameChanges::plan(const Matrix& output, int w, int h, bool fresh) const {
  Plan p;
  p.whole = !drawnValid_ || fresh;
  const Rect all{0, 0, static_cast<double>(w), static_cast<double>(h)};
  double damaged = all.w * all.h;
  if (!p.whole) {
    damaged = 0;
    for (const Rect& a : next_.damage(drawn_)) {
      p.areas.push_back(snapOutward(output.transformRect(a)).intersection(all));
      damaged += p.areas.back().w * p.areas.back().h;
    }
  }
  const std::size_t stable = drawnValid_ ? next_.sharedMarks(drawn_) : 0;
  // On 800 × 600 the damage must reach 60000 of 480000 pixels.
  if (stable > copyHolds(w, h) && damaged * kCopyShare >= all.w * all.h) p.copy = stable;
  return p;
}

SDL_Texture* FrameChanges::startCopy(int w, int h) {
  bool made = false;
  if (!ensure(copy_, w, h, made)) return nullptr;
  // Stays 0 if the drawing is given up, so copyHolds() rejects a half-filled texture.
  copy_.marks = 0;
  return copy_.texture;
}

void FrameChanges::copied(std::size_t marks) {
  copy_.marks = marks;
  copy_.hash = marks ? next_.marks()[marks - 1] : 0;
}

std::size_t FrameChanges::copyHolds(int w, int h) const {
  const auto& marks = next_.marks();
  // Only the last mark held is compared, at its own position in next_.
  const bool holds = copy_.texture && copy_.w == w && copy_.h == h && copy_.marks > 0 &&
                     copy_.marks <= marks.size() && marks[copy_.marks - 1] == copy_.hash;
  return holds ? copy_.marks : 0;
}

SDL_Texture* FrameChanges::canvas(int w, int h, bool& fresh) {
  fresh = false;
  return ensure(canvas_, w, h, fresh) ? canvas_.texture : nullptr;
}

void FrameChanges::drawn() {
  // Leaves the older digest in next_, so copied() and copyHolds() must run before this.
  std::swap(drawn_, next_);
  drawnValid_ = true;
}

bool FrameChanges::ensure(Target& t, int w, int h, bool& made) {
  made = false;
  if (t.texture && (t.w != w || t.h != h)) {
    SDL_DestroyTexture(t.texture);
    t.texture = nullptr;
  }
  if (t.texture) return true;
  t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t.texture) return false;
  // Copied as it is: it already holds the black bars and the stage.
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_NONE);
  t.w = w;
  t.h = h;
  made = true;
  return true;
}

}  // namespace pf
