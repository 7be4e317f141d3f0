#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "platform/display/Bitmap.h"
#include "platform/display/Digest.h"
#include "platform/display/FilledRect.h"
#include "platform/display/FontLibrary.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/TextureCache.h"

namespace pf {

// One textured piece of a leaf's drawing: what it is made from (the key names all of it), how
// to make its pixels on the CPU, its plain texture and where it lies in local space.
struct Renderer::Piece {
  std::string key;
  std::function<SDL_Surface*()> make;
  SDL_Texture* base = nullptr;
  Rect dst;
  int texW = 0;
  bool smooth = true;
  bool replaces = false;  // copied over what lies under it (the video, first over black)
};

namespace {

using Piece = Renderer::Piece;

constexpr int kStageW = static_cast<int>(Stage::kWidth);
constexpr int kStageH = static_cast<int>(Stage::kHeight);

SDL_Surface* toArgb(SDL_Surface* s) {
  if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return c;
}

SDL_Surface* renderRun(const std::string& text, double size, bool bold, std::uint32_t color) {
  TTF_Font* f = FontLibrary::instance().font(size, bold);
  if (!f || text.empty()) return nullptr;
  SDL_Color c{static_cast<Uint8>(color >> 16), static_cast<Uint8>(color >> 8), static_cast<Uint8>(color), 255};
  return toArgb(TTF_RenderUTF8_Blended(f, text.c_str(), c));
}

// Pictures at least this large (in pixels) are drawn with their alpha baked in, in software.
constexpr double kBakeAlphaArea = 64 * 1024;

// The surface with its alpha scaled by a/255 (the surface is changed and returned).
SDL_Surface* bakeAlpha(SDL_Surface* s, int a) {
  if (!s) return nullptr;
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      std::uint32_t pa = ((row[x] >> 24) * static_cast<std::uint32_t>(a) + 127) / 255;
      row[x] = (row[x] & 0xFFFFFF) | (pa << 24);
    }
  }
  return s;
}

// A white rounded rectangle at full alpha: the shape of a filled rectangle for its glow.
SDL_Surface* rectMask(double w, double h, double radius) {
  int iw = std::max(1, static_cast<int>(std::ceil(w))), ih = std::max(1, static_cast<int>(std::ceil(h)));
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, iw, ih, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  double r = std::clamp(radius, 0.0, std::min(w, h) / 2);
  for (int y = 0; y < ih; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < iw; ++x) {
      double px = x + 0.5, py = y + 0.5;
      double cx = std::clamp(px, r, w - r), cy = std::clamp(py, r, h - r);
      bool in = r <= 0 || (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
      row[x] = in ? 0xFFFFFFFFu : 0;
    }
  }
  return s;
}

std::string num(double v) { return std::to_string(std::lround(v * 100)); }

// Cache keys are built by appending (GCC 12 misreports chains of string + at -O3).
std::string key(std::initializer_list<std::string_view> parts) {
  std::string k;
  for (auto p : parts) k.append(p);
  return k;
}

std::uint32_t withAlpha(std::uint32_t rgb, double alpha) {
  auto a = static_cast<std::uint32_t>(std::clamp(std::lround(alpha * 255), 0L, 255L));
  return (a << 24) | (rgb & 0xFFFFFF);
}

// A picture drawn through a matrix without turn or flip takes the plain copy.
bool unturned(const Matrix& m) { return std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9 && m.a > 0 && m.d > 0; }

// The size in whole pixels that a picture drawn over `local` through an unturned `m` lands at,
// as SDL takes it from the float rectangle drawQuad passes.
void landingSize(const Rect& local, const Matrix& m, int& w, int& h) {
  w = static_cast<int>(static_cast<float>(local.w * m.a));
  h = static_cast<int>(static_cast<float>(local.h * m.d));
}

void texturePixelSize(SDL_Texture* t, int& w, int& h) {
  w = h = 0;
  if (t) SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
}

// The letterbox: the stage scaled to fit the output, centred.
Matrix fitMatrix(int ow, int oh) {
  double s = std::min(ow / Stage::kWidth, oh / Stage::kHeight);
  if (s <= 0) s = 1;
  return {s, 0, 0, s, (ow - Stage::kWidth * s) / 2, (oh - Stage::kHeight * s) / 2};
}

}  // namespace

std::unique_ptr<Renderer> Renderer::createHeadless(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  std::unique_ptr<Renderer> r(new Renderer());
  r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!r->surface_) return nullptr;
  r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
  if (!r->renderer_) return nullptr;
  r->textures_ = std::make_unique<TextureCache>(r->renderer_);
  r->changes_ = std::make_unique<FrameChanges>(r->renderer_);
  return r;
}

std::unique_ptr<Renderer> Renderer::createWindow(const std::string& title, bool preferAccelerated) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  std::unique_ptr<Renderer> r(new Renderer());
  r->videoInit_ = true;
  // The tallest portrait window that fits the screen, at most the stage's own size.
  int h = kStageH;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 100) h = std::min(kStageH, usable.h - 60);
  r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, h / 2, h,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!r->window_) return nullptr;
  if (preferAccelerated)
    r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  // Asked for software, it is software all the way (SDL would otherwise show the frame through GL).
  if (!preferAccelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, 0);
  if (!r->renderer_) return nullptr;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r->renderer_, &info) == 0) r->accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
  r->textures_ = std::make_unique<TextureCache>(r->renderer_);
  r->changes_ = std::make_unique<FrameChanges>(r->renderer_);
  return r;
}

Renderer::~Renderer() {
  // Textures go before their renderer.
  textures_.reset();
  changes_.reset();
  if (captureTarget_) SDL_DestroyTexture(captureTarget_);
  if (capture_) SDL_FreeSurface(capture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Renderer::outputPlacement(Matrix& output, double& textScale, int& ow, int& oh) const {
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  output = fitMatrix(ow, oh);
  // Text is drawn at the output's pixel density so that it stays sharp on large and HiDPI windows.
  textScale = std::max(0.5, std::round(output.a * 4) / 4);
}

void Renderer::render(Stage& stage) {
  lastStage_ = std::dynamic_pointer_cast<Stage>(stage.weak_from_this().lock());
  captureValid_ = false;
  if (changes_) changes_->invalidate();
  draws_ = 0;
  Matrix out;
  double ts = 1;
  int ow = 0, oh = 0;
  outputPlacement(out, ts, ow, oh);
  sizeVideo(stage, out);
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  draw(stage, out, ts, nullptr, 0, kAll, nullptr, {0, 0, static_cast<double>(ow), static_cast<double>(oh)});
  if (!window_) SDL_RenderFlush(renderer_);
  textures_->endFrame();
}

bool Renderer::renderChanges(Stage& stage) {
  if (redrawAll_) {
    render(stage);
    return true;
  }
  Matrix out;
  double ts = 1;
  int ow = 0, oh = 0;
  outputPlacement(out, ts, ow, oh);
  sizeVideo(stage, out);
  if (!changes_->update(stage, Digest().add(ow).add(oh).add(out.a).add(out.tx).add(out.ty).add(ts).value())) {
    draws_ = 0;
    return false;
  }
  lastStage_ = std::dynamic_pointer_cast<Stage>(stage.weak_from_this().lock());
  captureValid_ = false;
  draws_ = 0;
  // The software renderers draw into pixels that stay from one frame to the next; the
  // accelerated one presents a buffer that is lost afterwards, so it draws into a copy.
  SDL_Texture* target = nullptr;
  bool fresh = false;
  if (accelerated_) {
    target = changes_->canvas(ow, oh, fresh);
    if (!target) {
      render(stage);
      return true;
    }
  }
  const FrameChanges::Plan plan = changes_->plan(out, ow, oh, fresh);
  if (plan.copy) drawCopy(stage, out, ts, ow, oh, plan.copy);
  const std::size_t below = changes_->copyHolds(ow, oh);
  SDL_SetRenderTarget(renderer_, target);
  auto pass = [&](const Rect* area, const Rect& pixels) {
    if (pixels.empty()) return;
    SDL_Rect px{static_cast<int>(pixels.x), static_cast<int>(pixels.y), static_cast<int>(pixels.w),
                static_cast<int>(pixels.h)};
    SDL_RenderSetClipRect(renderer_, &px);
    if (below) {
      SDL_RenderCopy(renderer_, changes_->copy(), &px, &px);
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderFillRect(renderer_, &px);
    }
    ++draws_;
    draw(stage, out, ts, &changes_->next(), below, kAll, area, pixels);
  };
  if (plan.whole) {
    pass(nullptr, {0, 0, static_cast<double>(ow), static_cast<double>(oh)});
  } else {
    // Culled against the area in stage space, a little larger than its pixels.
    const Matrix toStage = out.inverted();
    for (const Rect& px : plan.areas) {
      const Rect area = toStage.transformRect(px);
      pass(&area, px);
    }
  }
  if (target) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, target, nullptr, nullptr);
    ++draws_;
  }
  if (!window_) SDL_RenderFlush(renderer_);
  endFrame();
  changes_->drawn();
  return true;
}

void Renderer::sizeVideo(Stage& stage, const Matrix& output) const {
  VideoPlane& vp = stage.videoPlane();
  vp.pixelWidth = vp.pixelHeight = 0;
  if (!accelerated_) landingSize(vp.viewport, output, vp.pixelWidth, vp.pixelHeight);
}

void Renderer::endFrame() {
  // Textures of objects still on screen, unchanged since they drew them, stay however long
  // nothing draws them; the digest of the frame just drawn tells which those are.
  std::unordered_map<std::uint64_t, std::uint64_t> shown;
  textures_->endFrame([&](std::uint64_t owner, std::uint64_t state) {
    if (shown.empty())
      for (const auto& e : changes_->next().entries()) shown.emplace(e.object, e.state);
    auto it = shown.find(owner);
    return it != shown.end() && it->second == state;
  });
}

void Renderer::drawCopy(Stage& stage, const Matrix& out, double ts, int ow, int oh, std::size_t marks) {
  SDL_Texture* copy = changes_->startCopy(ow, oh);
  if (!copy || SDL_SetRenderTarget(renderer_, copy) != 0) return;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  draw(stage, out, ts, &changes_->next(), 0, marks, nullptr, {0, 0, static_cast<double>(ow), static_cast<double>(oh)});
  changes_->copied(marks);
}

void Renderer::invalidate() { changes_->invalidate(); }

void Renderer::texturesLost() {
  textures_->clear();
  changes_->dropTextures();
  if (captureTarget_) SDL_DestroyTexture(captureTarget_);
  captureTarget_ = nullptr;
  captureValid_ = false;
}

void Renderer::present() {
  // A window still hidden while it is put in place has nothing to show yet.
  if (window_ && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN)) SDL_RenderPresent(renderer_);
}

void Renderer::onWindowResized() {
  captureValid_ = false;
  changes_->invalidate();
}

Point Renderer::windowToStage(int wx, int wy) const {
  if (!window_) return {static_cast<double>(wx), static_cast<double>(wy)};
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  // Window coordinates are in points; the output may have more pixels than points (HiDPI).
  double px = ww > 0 ? wx * static_cast<double>(ow) / ww : wx;
  double py = wh > 0 ? wy * static_cast<double>(oh) / wh : wy;
  return fitMatrix(ow, oh).inverted().apply({px, py});
}

const SDL_Surface* Renderer::frameSurface() const {
  if (surface_ && surface_->w == kStageW && surface_->h == kStageH) return surface_;
  if (captureValid_) return capture_;
  auto stage = lastStage_.lock();
  if (!stage) return nullptr;
  // On any other output the frame is drawn again at the stage's own size, off screen.
  auto* self = const_cast<Renderer*>(this);
  if (!captureTarget_)
    self->captureTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kStageW, kStageH);
  if (!capture_) capture_ = SDL_CreateRGBSurfaceWithFormat(0, kStageW, kStageH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!captureTarget_ || !capture_ || SDL_SetRenderTarget(renderer_, captureTarget_) != 0) return nullptr;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  self->draw(*stage, Matrix{}, 1, nullptr, 0, kAll, nullptr, {0, 0, Stage::kWidth, Stage::kHeight});
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, capture_->pixels, capture_->pitch) == 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  captureValid_ = ok;
  return ok ? capture_ : nullptr;
}

bool Renderer::savePng(const std::string& path) {
  const SDL_Surface* s = frameSurface();
  return s && IMG_SavePNG(const_cast<SDL_Surface*>(s), path.c_str()) == 0;
}

std::uint32_t Renderer::pixel(int x, int y) const {
  const SDL_Surface* s = frameSurface();
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
  const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
}

namespace {
// Whole output pixels: a pixel belongs to a clip when its centre lies inside.
Rect snapToPixels(const Rect& r) {
  double l = std::ceil(r.x - 0.5), t = std::ceil(r.y - 0.5);
  double rr = std::ceil(r.right() - 0.5), b = std::ceil(r.bottom() - 0.5);
  if (rr <= l || b <= t) return {};
  return {l, t, rr - l, b - t};
}
}  // namespace

std::optional<Rect> Renderer::clipFor(const DisplayObject& o, const Matrix& m) const {
  if (!o.isContainer()) return std::nullopt;
  const auto& clip = static_cast<const DisplayObjectContainer&>(o).clipRect;
  if (!clip) return std::nullopt;
  return snapToPixels(m.transformRect(*clip)).intersection(clip_);
}

void Renderer::setClip(const Rect& outputPixels) {
  clip_ = outputPixels;
  SDL_Rect r{static_cast<int>(clip_.x), static_cast<int>(clip_.y), static_cast<int>(clip_.w), static_cast<int>(clip_.h)};
  SDL_RenderSetClipRect(renderer_, &r);
}

void Renderer::draw(Stage& stage, const Matrix& output, double textScale, const SceneDigest* plan, std::size_t from,
                    std::size_t to, const Rect* area, const Rect& pixels) {
  textScale_ = textScale;
  cursor_.start(plan, from, to, area);
  // Nothing lands outside the stage's area (in a window: the black bars stay black).
  setClip(snapToPixels(output.transformRect({0, 0, Stage::kWidth, Stage::kHeight})).intersection(pixels));
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const VideoPlane& vp = stage.videoPlane();
  if (vp.visible && vp.frame && cursor_.drawsHere()) {
    Piece frame;
    const ImagePtr& img = vp.frame;
    frame.key = key({"i", std::to_string(img->id()), "v", std::to_string(img->version())});
    frame.make = [img] { return SDL_DuplicateSurface(img->surface()); };  // a video frame keeps its pixels
    frame.base = textures_->image(img);
    frame.dst = vp.viewport;
    frame.texW = img->width();
    // Its frames are opaque and lie first on the black: copied, not blended, which costs the
    // software renderer far less for a picture the size of the stage.
    frame.replaces = true;
    if (frame.base) drawPieces({frame}, {output, 1}, std::nullopt);
  }
  cursor_.mark();
  // The stage's own placement is the stage space itself; its alpha and filters still count.
  const Rect whole = clip_;
  std::optional<Rect> own = clipFor(stage, output);
  if (stage.visible && stage.alpha > 0) {
    const double alpha = std::min(1.0, stage.alpha);
    if (own && own->empty()) {
      for (const auto& child : stage.children()) cursor_.passOver(*child, alpha);
    } else {
      OptMatrix cm;
      for (const auto& f : stage.filters)
        if (auto* c = dynamic_cast<const ColorMatrixFilter*>(f.get()); c && !c->isIdentity())
          cm = filters::compose(c->m, cm ? *cm : ColorMatrixFilter::identity());
      if (own) setClip(*own);
      drawChildren(stage, {output, alpha}, cm);
      if (own) setClip(whole);
    }
  }
  cursor_.mark();
  drawObject(stage.overlay(), {output, 1}, std::nullopt);
  SDL_RenderSetClipRect(renderer_, nullptr);
  cursor_.stop();
}

void Renderer::drawChildren(const DisplayObjectContainer& c, const Placement& p, const OptMatrix& cm) {
  for (const auto& child : c.children()) drawObject(*child, p, cm);
}

namespace {

// The pixels of a texture, copied back into a new surface; null when it cannot be read. The
// renderer's target, clip and the texture's blending are left as they were.
SDL_Surface* readBack(SDL_Renderer* r, SDL_Texture* t) {
  int w = 0, h = 0;
  texturePixelSize(t, w, h);
  SDL_Texture* copy = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  SDL_Surface* out = copy ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
  if (out) {
    SDL_Texture* target = SDL_GetRenderTarget(r);
    SDL_Rect clip;
    SDL_RenderGetClipRect(r, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(r);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(t, &blend);
    Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
    SDL_GetTextureColorMod(t, &cr, &cg, &cb);
    SDL_GetTextureAlphaMod(t, &ca);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    bool ok = SDL_SetRenderTarget(r, copy) == 0;
    SDL_RenderSetClipRect(r, nullptr);
    ok = ok && SDL_RenderCopy(r, t, nullptr, nullptr) == 0 &&
         SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) == 0;
    SDL_SetTextureBlendMode(t, blend);
    SDL_SetTextureColorMod(t, cr, cg, cb);
    SDL_SetTextureAlphaMod(t, ca);
    SDL_SetRenderTarget(r, target);
    SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
    if (!ok) {
      SDL_FreeSurface(out);
      out = nullptr;
    }
  }
  if (copy) SDL_DestroyTexture(copy);
  return out;
}

std::vector<Piece> piecesOf(const DisplayObject& o, TextureCache& tex, SDL_Renderer* renderer, double textScale) {
  std::vector<Piece> out;
  if (auto* b = dynamic_cast<const Bitmap*>(&o)) {
    const ImagePtr& img = b->image();
    if (!img) return out;
    Piece p;
    p.key = key({"i", std::to_string(img->id()), "v", std::to_string(img->version())});
    p.base = tex.image(img);
    // A picture that let its pixels go is copied back from its texture, not read again.
    SDL_Texture* uploaded = p.base;
    p.make = [img, uploaded, renderer] {
      return img->hasPixels() || !uploaded ? SDL_DuplicateSurface(img->surface()) : readBack(renderer, uploaded);
    };
    p.dst = {0, 0, static_cast<double>(img->width()), static_cast<double>(img->height())};
    p.texW = img->width();
    p.smooth = b->smoothing;
    out.push_back(std::move(p));
  } else if (auto* t = dynamic_cast<const TextField*>(&o)) {
    TextFormat f = t->format();
    const auto& runs = t->runs();
    for (const auto& run : runs) {
      if (run.text.empty()) continue;
      // Lines that start below the box are out of sight, as in a field that is not scrolled.
      if (run.y > runs.front().y && run.y >= t->boxHeight() - TextField::kGutter) break;
      Piece p;
      double size = f.size * textScale;
      p.key = key({"t", num(size), f.bold ? "b" : "n", std::to_string(run.color), ":", run.text});
      std::string text = run.text;
      std::uint32_t color = run.color;
      bool bold = f.bold;
      p.make = [text, size, bold, color] { return renderRun(text, size, bold, color); };
      p.base = tex.derived(p.key, p.make);
      int w = 0, h = 0;
      texturePixelSize(p.base, w, h);
      if (!p.base) continue;
      p.dst = {run.x, run.y, w / textScale, h / textScale};
      p.texW = w;
      out.push_back(std::move(p));
    }
  }
  return out;
}

}  // namespace

void Renderer::drawObject(const DisplayObject& o, const Placement& parent, const OptMatrix& cm) {
  if (!o.visible) return;
  double a = parent.alpha * std::min(1.0, o.alpha);
  if (a <= 0) return;
  // A subtree that lies wholly before the part being drawn, or after it, is passed over.
  if (cursor_.done() || cursor_.passOver()) return;
  Placement p{parent.m * o.localMatrix(), a};
  std::optional<Rect> clip = clipFor(o, p.m);
  if (clip && clip->empty()) {
    cursor_.passOver(o, parent.alpha);
    return;
  }
  // Only what lies in the area being drawn draws.
  bool here = cursor_.drawsHere();
  if (const SceneDigest::Entry* e = cursor_.enter()) {
    here = here && cursor_.inArea(e->own);
    textures_->setOwner(o.id(), e->state);
  }
  const Rect outer = clip_;
  if (clip) setClip(*clip);
  filters::ColorMatrix ownM = ColorMatrixFilter::identity();
  bool hasOwn = false;
  for (const auto& f : o.filters) {
    if (auto* c = dynamic_cast<const ColorMatrixFilter*>(f.get()); c && !c->isIdentity()) {
      ownM = filters::compose(c->m, ownM);
      hasOwn = true;
    }
  }
  OptMatrix all = cm;
  if (hasOwn) all = cm ? filters::compose(*cm, ownM) : ownM;
  if (here) {
    // Glows lie behind the object's whole drawing, children included.
    for (const auto& f : o.filters) {
      if (auto* g = dynamic_cast<const GlowFilter*>(f.get()); g && g->alpha > 0 && g->strength > 0) {
        std::uint32_t c = 0xFF000000 | (g->color & 0xFFFFFF);
        if (cm) c = filters::applyToColor(*cm, c);
        drawGlow(o, p, *g, c);
      }
    }
    drawLeaf(o, p, all);
  }
  textures_->setOwner(0, 0);
  if (o.isContainer()) drawChildren(static_cast<const DisplayObjectContainer&>(o), p, all);
  if (clip) setClip(outer);
  cursor_.mark();
}

void Renderer::drawLeaf(const DisplayObject& o, const Placement& p, const OptMatrix& cm) {
  if (auto* r = dynamic_cast<const FilledRect*>(&o)) {
    std::uint32_t c = withAlpha(r->color, std::clamp(r->fillAlpha, 0.0, 1.0));
    if (cm) c = filters::applyToColor(*cm, c);
    drawRect({0, 0, r->w, r->h}, r->radius, p, c);
    return;
  }
  if (auto* t = dynamic_cast<const TextField*>(&o)) {
    drawText(*t, p, cm);
    return;
  }
  drawPieces(piecesOf(o, *textures_, renderer_, textScale_), p, cm);
}

void Renderer::drawPieces(const std::vector<Piece>& pieces, const Placement& p, const OptMatrix& cm) {
  std::optional<filters::ColorMatrix> q;
  std::string cmKey;
  if (cm) {
    q = filters::quantize(*cm);
    cmKey = filters::cacheKey(*q);
  }
  for (const auto& piece : pieces) {
    // What is drawn, under which key, and how to make its pixels on the CPU.
    SDL_Texture* t = piece.base;
    std::string tKey = piece.key;
    std::function<SDL_Surface*()> make = piece.make;
    if (q) {
      // The filtered copy is made once on the CPU and kept while the matrix stays the same.
      auto m = *q;
      make = [make, m] {
        SDL_Surface* s = make();
        SDL_Surface* out = filters::colorMatrixCopy(s, m);
        if (s) SDL_FreeSurface(s);
        return out;
      };
      tKey = key({"c", cmKey, "|", piece.key});
      t = textures_->derived(tKey, make);
    }
    Placement at = p;
    if (!q && !accelerated_ && p.alpha < 1 && piece.texW * piece.dst.h >= kBakeAlphaArea) {
      // The software renderer blends a picture with a constant alpha several times slower
      // than one whose alpha is in its pixels, so large faded pictures get their alpha baked.
      int a = static_cast<int>(std::lround(p.alpha * 255));
      auto base = make;
      auto bakedMake = [base, a] { return bakeAlpha(base(), a); };
      std::string bakedKey = key({"a", std::to_string(a), "|", piece.key});
      if (SDL_Texture* baked = textures_->derived(bakedKey, bakedMake, 2)) {
        t = baked;
        tKey = std::move(bakedKey);
        make = bakedMake;
        at.alpha = 1;
      }
    }
    if (t && !accelerated_) t = scaledCopy(t, tKey, make, piece, at.m);
    if (!t) continue;
    if (piece.replaces) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    drawQuad(t, piece.dst, at, 0xFFFFFFFF, piece.smooth);
    if (piece.replaces) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
}

SDL_Texture* Renderer::scaledCopy(SDL_Texture* t, const std::string& tKey, const std::function<SDL_Surface*()>& make,
                                  const Piece& piece, const Matrix& m) {
  // Only the plain copy of an unturned picture is scaled by the software renderer's blitter.
  if (!unturned(m)) return t;
  int w = 0, h = 0;
  landingSize(piece.dst, m, w, h);
  int tw = 0, th = 0;
  texturePixelSize(t, tw, th);
  if (w <= 0 || h <= 0 || (w == tw && h == th)) return t;
  // The blitter scales a clipped picture from a rounded part of it, so a picture drawn again
  // within a changed area would not match its pixels around it. Scaled once at its size and
  // then copied pixel for pixel, it lands the same whatever the clip.
  const bool smooth = piece.smooth;
  SDL_Texture* scaled = textures_->derived(
      key({"s", std::to_string(w), "x", std::to_string(h), smooth ? "l" : "n", "|", tKey}),
      [make, w, h, smooth] {
        SDL_Surface* s = make();
        if (!s) return static_cast<SDL_Surface*>(nullptr);
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* in = toArgb(s);
        if (out && in) {
          SDL_Rect whole{0, 0, w, h};
          if (smooth) SDL_SoftStretchLinear(in, nullptr, out, &whole);
          else SDL_SoftStretch(in, nullptr, out, &whole);
        }
        if (in) SDL_FreeSurface(in);
        return out;
      },
      2);
  return scaled ? scaled : t;
}

void Renderer::drawText(const TextField& t, const Placement& p, const OptMatrix& cm) {
  auto through = [&](std::uint32_t argb) { return cm ? filters::applyToColor(*cm, argb) : argb; };
  if (t.background) drawRect(t.contentBounds(), 0, p, through(0xFF000000 | t.backgroundColor));
  drawPieces(piecesOf(t, *textures_, renderer_, textScale_), p, cm);
  if (t.input && t.focused()) drawRect(t.caretRect(), 0, p, through(0xFF000000 | t.format().color));
}

void Renderer::drawGlow(const DisplayObject& o, const Placement& p, const GlowFilter& g, std::uint32_t argb) {
  std::string gk = key({"g", num(g.blurX), ",", num(g.blurY), ",", num(g.strength), "|"});
  std::vector<Piece> pieces = piecesOf(o, *textures_, renderer_, textScale_);
  if (auto* r = dynamic_cast<const FilledRect*>(&o); r && r->w > 0 && r->h > 0) {
    Piece piece;
    double w = r->w, h = r->h, rad = r->radius;
    piece.key = key({"r", num(w), ",", num(h), ",", num(rad)});
    piece.make = [w, h, rad] { return rectMask(w, h, rad); };
    piece.dst = {0, 0, w, h};
    piece.texW = std::max(1, static_cast<int>(std::ceil(w)));
    pieces.push_back(std::move(piece));
  }
  double alpha = p.alpha * std::clamp(g.alpha, 0.0, 1.0) * ((argb >> 24) / 255.0);
  for (auto& piece : pieces) {
    double bx = g.blurX, by = g.blurY, st = g.strength;
    auto make = piece.make;
    int padX = filters::glowPad(bx), padY = filters::glowPad(by);
    SDL_Texture* t = textures_->derived(key({gk, piece.key}), [make, bx, by, st] {
      SDL_Surface* s = make();
      int px = 0, py = 0;
      SDL_Surface* out = filters::glowMask(s, bx, by, st, px, py);
      if (s) SDL_FreeSurface(s);
      return out;
    });
    if (!t || piece.texW <= 0) continue;
    double unit = piece.dst.w / piece.texW;  // local units per texture pixel
    Rect dst{piece.dst.x - padX * unit, piece.dst.y - padY * unit, piece.dst.w + 2 * padX * unit, piece.dst.h + 2 * padY * unit};
    drawQuad(t, dst, {p.m, alpha}, 0xFF000000 | (argb & 0xFFFFFF), true);
  }
  if (!o.isContainer()) return;
  for (const auto& c : static_cast<const DisplayObjectContainer&>(o).children()) {
    if (!c->visible || c->alpha <= 0) continue;
    Placement cp{p.m * c->localMatrix(), p.alpha * std::min(1.0, c->alpha)};
    // The glow of a clipped part shows only where the part itself may.
    std::optional<Rect> clip = clipFor(*c, cp.m);
    if (clip && clip->empty()) continue;
    const Rect outer = clip_;
    if (clip) setClip(*clip);
    drawGlow(*c, cp, g, argb);
    if (clip) setClip(outer);
  }
}

void Renderer::drawQuad(SDL_Texture* tex, const Rect& local, const Placement& p, std::uint32_t argb, bool smooth) {
  double a = p.alpha * ((argb >> 24) / 255.0);
  if (a <= 0.5 / 255 || local.empty()) return;
  SDL_SetTextureScaleMode(tex, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_Color col{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
                static_cast<Uint8>(std::lround(std::min(1.0, a) * 255))};
  const Matrix& m = p.m;
  if (unturned(m)) {
    // Unturned pictures take the plain copy, many times faster than triangles in software.
    SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex, col.a);
    Point tl = m.apply({local.x, local.y});
    SDL_FRect dst{static_cast<float>(tl.x), static_cast<float>(tl.y), static_cast<float>(local.w * m.a),
                  static_cast<float>(local.h * m.d)};
    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
    ++draws_;
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return;
  }
  Point c[4] = {p.m.apply({local.x, local.y}), p.m.apply({local.right(), local.y}), p.m.apply({local.x, local.bottom()}),
                p.m.apply({local.right(), local.bottom()})};
  static constexpr float kU[4] = {0, 1, 0, 1}, kV[4] = {0, 0, 1, 1};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i)
    v[i] = {{static_cast<float>(c[i].x), static_cast<float>(c[i].y)}, col, {kU[i], kV[i]}};
  static constexpr int kIdx[6] = {0, 1, 2, 1, 3, 2};
  SDL_RenderGeometry(renderer_, tex, v, 4, kIdx, 6);
  ++draws_;
}

void Renderer::drawRect(const Rect& local, double radius, const Placement& p, std::uint32_t argb) {
  double a = p.alpha * ((argb >> 24) / 255.0);
  if (a <= 0.5 / 255 || local.empty()) return;
  SDL_Color col{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
                static_cast<Uint8>(std::lround(std::min(1.0, a) * 255))};
  auto vert = [&](double x, double y) {
    Point q = p.m.apply({x, y});
    return SDL_Vertex{{static_cast<float>(q.x), static_cast<float>(q.y)}, col, {0, 0}};
  };
  double r = std::clamp(radius, 0.0, std::min(local.w, local.h) / 2);
  if (r <= 0) {
    SDL_Vertex v[4] = {vert(local.x, local.y), vert(local.right(), local.y), vert(local.x, local.bottom()),
                       vert(local.right(), local.bottom())};
    static constexpr int kIdx[6] = {0, 1, 2, 1, 3, 2};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, kIdx, 6);
    ++draws_;
    return;
  }
  // A fan from the centre around the four rounded corners.
  constexpr int kSteps = 8;
  std::vector<SDL_Vertex> v;
  v.push_back(vert(local.x + local.w / 2, local.y + local.h / 2));
  const double cx[4] = {local.right() - r, local.x + r, local.x + r, local.right() - r};
  const double cy[4] = {local.y + r, local.y + r, local.bottom() - r, local.bottom() - r};
  for (int k = 0; k < 4; ++k) {
    for (int s = 0; s <= kSteps; ++s) {
      double ang = (k * 90.0 + 90.0 * s / kSteps) * M_PI / 180.0;
      // Corners in screen order: top-right, top-left, bottom-left, bottom-right (y grows down).
      v.push_back(vert(cx[k] + r * std::cos(ang), cy[k] - r * std::sin(ang)));
    }
  }
  std::vector<int> idx;
  int n = static_cast<int>(v.size()) - 1;
  for (int i = 1; i <= n; ++i) {
    idx.push_back(0);
    idx.push_back(i);
    idx.push_back(i == n ? 1 : i + 1);
  }
  SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
  ++draws_;
}

}  // namespace pf
