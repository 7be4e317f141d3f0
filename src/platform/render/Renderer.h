#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/render/SurfaceFilters.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace pf {

class DisplayObject;
class DisplayObjectContainer;
class Stage;
class TextField;
class TextureCache;
struct GlowFilter;

// Draws a stage: the video plane, the display tree, then the overlay. Every picture is a
// textured quad through its object's full affine transform, with the alpha of the whole
// chain. Headless, it draws into a 480 × 960 ARGB8888 surface with SDL's software renderer
// (no display, no SDL_Init); in a window, it fits the stage to the window with black bars and
// draws at the window's real pixel size. A container's clip rectangle limits its drawing to
// the rectangle's box in output pixels (its bounding box when turned), within the clips of
// its ancestors and the stage's own area.
class Renderer {
 public:
  static std::unique_ptr<Renderer> createHeadless();
  // Null when no window can be made. Falls back to the software renderer when there is no
  // accelerated one (or when it is not preferred). The window is made hidden: it is shown once
  // it has been put in place, and nothing is presented until then.
  static std::unique_ptr<Renderer> createWindow(const std::string& title, bool preferAccelerated = true);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void render(Stage& stage);
  void present();  // shows the frame in the window (nothing to do headless)

  // The last rendered frame at 480 × 960 whatever the window's size.
  bool savePng(const std::string& path);
  std::uint32_t pixel(int x, int y) const;  // 0xRRGGBB of the last frame; 0 outside it

  // Window pointer coordinates (as SDL reports them) to stage coordinates.
  Point windowToStage(int wx, int wy) const;
  bool isWindow() const { return window_ != nullptr; }
  bool accelerated() const { return accelerated_; }
  void onWindowResized();

  SDL_Window* window() const { return window_; }
  struct Piece;
  SDL_Renderer* sdlRenderer() const { return renderer_; }
  TextureCache& textures() { return *textures_; }

 private:
  Renderer() = default;
  struct Placement {
    Matrix m;       // local space to output pixels
    double alpha;   // accumulated
  };
  using OptMatrix = std::optional<filters::ColorMatrix>;

  void draw(Stage& stage, const Matrix& output, double textScale);
  void drawChildren(const DisplayObjectContainer& c, const Placement& p, const OptMatrix& cm);
  void drawObject(const DisplayObject& o, const Placement& parent, const OptMatrix& cm);
  void drawLeaf(const DisplayObject& o, const Placement& p, const OptMatrix& cm);
  void drawGlow(const DisplayObject& o, const Placement& p, const GlowFilter& g, std::uint32_t argb);
  void drawText(const TextField& t, const Placement& p, const OptMatrix& cm);
  void drawPieces(const std::vector<Piece>& pieces, const Placement& p, const OptMatrix& cm);
  void drawQuad(SDL_Texture* tex, const Rect& local, const Placement& p, std::uint32_t argb, bool smooth);
  void drawRect(const Rect& local, double radius, const Placement& p, std::uint32_t argb);
  const SDL_Surface* frameSurface() const;  // the 480 × 960 copy of the last frame
  // The clip an object that clips (a container with a clip rectangle) draws within, in whole
  // output pixels and within the current one; nothing for an object that does not clip.
  std::optional<Rect> clipFor(const DisplayObject& o, const Matrix& m) const;
  void setClip(const Rect& outputPixels);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;        // headless target
  SDL_Texture* captureTarget_ = nullptr;  // window: where a 480 × 960 copy is drawn
  mutable SDL_Surface* capture_ = nullptr;
  mutable bool captureValid_ = false;
  std::weak_ptr<Stage> lastStage_;
  std::unique_ptr<TextureCache> textures_;
  bool accelerated_ = false;
  bool videoInit_ = false;
  double textScale_ = 1;
  Rect clip_;  // where drawing may land now, in output pixels
};

}  // namespace pf
