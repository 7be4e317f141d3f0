#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/SceneDigest.h"
#include "platform/render/FrameChanges.h"
#include "platform/render/PlanCursor.h"
#include "platform/render/SurfaceFilters.h"
#include "platform/render/TextureCache.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace pf {

class DisplayObject;
class DisplayObjectContainer;
class Stage;
class TextField;
struct GlowFilter;

// Draws a stage: the video plane, the display tree, then the overlay. Every picture is a
// textured quad through its object's full affine transform, with the alpha of the whole
// chain. Headless, it draws into an ARGB8888 surface with SDL's software renderer (no display,
// no SDL_Init), 480 × 960 unless asked for another size; in a window, and on a headless surface
// of another size, it fits the stage to the output with black bars and draws at the output's
// real pixel size. A container's clip rectangle limits its drawing to
// the rectangle's box in output pixels (its bounding box when turned), within the clips of
// its ancestors and the stage's own area.
//
// renderChanges() draws only when the picture changed, and only where: FrameChanges compares
// the scene's digest with the one of the frame drawn last and plans the areas to draw again,
// over the pixels of the last frame, each from its copy of the part of the picture below the
// first change up; so a frame with one card in flight over a resting table draws the copy
// under the card's old and new places, and what lies over the card there.
class Renderer {
 public:
  static std::unique_ptr<Renderer> createHeadless(int width = 480, int height = 960);
  // Null when no window can be made. Falls back to the software renderer when there is no
  // accelerated one (or when it is not preferred). The window is made hidden: it is shown once
  // it has been put in place, and nothing is presented until then.
  static std::unique_ptr<Renderer> createWindow(const std::string& title, bool preferAccelerated = true);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws the whole stage.
  void render(Stage& stage);
  // Draws the stage when its picture differs from the frame drawn last by renderChanges (or
  // always after invalidate()), and tells whether it drew. The picture is the one render()
  // draws.
  bool renderChanges(Stage& stage);
  // The output lost its picture (an uncovered window): the next renderChanges() draws.
  void invalidate();
  // The renderer's textures lost their pixels (a lost render target or device: a browser tab
  // or a phone sent to the background, a driver reset). Every cached texture is dropped and
  // made again when next needed, and the next renderChanges() draws the whole frame.
  void texturesLost();
  // For measurements: renderChanges() draws the whole stage every time, as render() does.
  void setRedrawAll(bool on) { redrawAll_ = on; }
  bool redrawAll() const { return redrawAll_; }
  // Draw calls made by the last frame (pictures, filled shapes, the copy of the cached part).
  int lastDraws() const { return draws_; }
  void present();  // shows the frame in the window (nothing to do headless)

  // The last rendered frame at 480 × 960 whatever the output's size.
  bool savePng(const std::string& path);
  std::uint32_t pixel(int x, int y) const;  // 0xRRGGBB of the last frame; 0 outside it
  // The last rendered frame as ARGB8888 pixels at 480 × 960 (null when there is none).
  const SDL_Surface* frameSurface() const;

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

  static constexpr std::size_t kAll = PlanCursor::kAll;
  void outputPlacement(Matrix& output, double& textScale, int& ow, int& oh) const;
  // Draws, within the output pixels `pixels`, what lies between marks `from` (included) and `to`
  // (excluded) of `plan`, the digest of this very stage, and in its stage-space `area` (null:
  // anywhere); without a plan, everything.
  void draw(Stage& stage, const Matrix& output, double textScale, const SceneDigest* plan, std::size_t from,
            std::size_t to, const Rect* area, const Rect& pixels);
  // Draws the first `marks` marks of the planned frame into the copy.
  void drawCopy(Stage& stage, const Matrix& out, double ts, int ow, int oh, std::size_t marks);
  // Asks the stage's video for frames of the size they land at where this renderer would
  // otherwise scale each of them on the CPU (software: every frame a new picture to scale).
  void sizeVideo(Stage& stage, const Matrix& output) const;
  void endFrame();
  void drawChildren(const DisplayObjectContainer& c, const Placement& p, const OptMatrix& cm);
  void drawObject(const DisplayObject& o, const Placement& parent, const OptMatrix& cm);
  void drawLeaf(const DisplayObject& o, const Placement& p, const OptMatrix& cm);
  void drawGlow(const DisplayObject& o, const Placement& p, const GlowFilter& g, std::uint32_t argb);
  void drawText(const TextField& t, const Placement& p, const OptMatrix& cm);
  void drawPieces(const std::vector<Piece>& pieces, const Placement& p, const OptMatrix& cm);
  // Software: the picture scaled beforehand to the size it lands at, when it is scaled.
  SDL_Texture* scaledCopy(SDL_Texture* t, const std::string& tKey, const std::function<SDL_Surface*()>& make,
                          const Piece& piece, const Matrix& m);
  void drawQuad(SDL_Texture* tex, const Rect& local, const Placement& p, std::uint32_t argb, bool smooth);
  void drawRect(const Rect& local, double radius, const Placement& p, std::uint32_t argb);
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

  // Drawing only what changed.
  std::unique_ptr<FrameChanges> changes_;
  bool redrawAll_ = false;
  PlanCursor cursor_;
  int draws_ = 0;
};

}  // namespace pf
