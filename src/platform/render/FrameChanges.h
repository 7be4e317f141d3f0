#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/SceneDigest.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace pf {

class Stage;

// What drawing only on change keeps from one frame to the next, and what it decides from it:
// the digest of the frame about to be drawn and of the one drawn last, the areas where they
// differ, the copy of the part of the picture below the first change (a texture the size of
// the output, drawn once and then copied), and for the accelerated renderer the canvas that
// keeps the last frame, since the buffer it presents is lost afterwards. The renderer draws
// what this plans.
class FrameChanges {
 public:
  explicit FrameChanges(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~FrameChanges();
  FrameChanges(const FrameChanges&) = delete;
  FrameChanges& operator=(const FrameChanges&) = delete;

  // Takes the digest of the stage as it is to be drawn on an output placed as `placement`
  // says (its size, scale, text scale); false when that picture is the one drawn last.
  bool update(const Stage& stage, std::uint64_t placement);
  // The digest taken by the last update().
  const SceneDigest& next() const { return next_; }

  struct Plan {
    bool whole = false;       // the whole output is drawn
    std::vector<Rect> areas;  // otherwise these output pixels, each from the copy (or black) up
    // How many marks of next() to draw into the copy before the areas, when the part that
    // stayed the same reaches further than the copy holds and the change covers much of the
    // output (a window over the table); 0 when the copy stays as it is. Small changes are
    // cheaper drawn from the bottom in their areas.
    std::size_t copy = 0;
  };
  // What to draw for next() on an output `w` × `h` placed by `output`; `fresh` when the
  // pixels there hold nothing yet.
  Plan plan(const Matrix& output, int w, int h, bool fresh) const;

  // The texture to draw the copy into, of the output's size; null when none can be made. It
  // holds nothing until copied() says what was drawn into it.
  SDL_Texture* startCopy(int w, int h);
  void copied(std::size_t marks);
  // How many marks of next() the copy holds for an output `w` × `h` (0: none), and its texture.
  std::size_t copyHolds(int w, int h) const;
  SDL_Texture* copy() const { return copy_.texture; }

  // Accelerated: the last frame, drawn into again where it changed; null when it cannot be
  // made. `fresh` tells that it was just made and holds nothing.
  SDL_Texture* canvas(int w, int h, bool& fresh);

  // The frame of next() was drawn: the following ones are compared with it.
  void drawn();
  // The output lost its picture: the next frame is drawn whole.
  void invalidate() { drawnValid_ = false; }
  // The textures lost what they held (or went with the device): they are made again when next
  // needed, and the next frame is drawn whole.
  void dropTextures();

 private:
  struct Target {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  // A target texture of the given size (made again when the size changed); true when made now.
  bool ensure(Target& t, int w, int h, bool& made);

  SDL_Renderer* renderer_;
  SceneDigest next_;   // the frame being drawn
  SceneDigest drawn_;  // the frame drawn last
  bool drawnValid_ = false;
  struct Copy : Target {
    std::size_t marks = 0;   // how many marks of the picture it holds
    std::uint64_t hash = 0;  // the last of them
  } copy_;
  Target canvas_;
};

}  // namespace pf
