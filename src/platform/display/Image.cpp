/*
 * Loads, creates and owns pictures, all held as ARGB8888 surfaces so that pixels can be read as
 * 32-bit words. load() checks the claimed size before decoding and then records the file name.
 * That name is what lets releasePixels() drop the surface and surface() read it back later;
 * created or adopted pictures have none and keep their pixels.
 */
#include "platform/display/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "platform/display/PictureHeader.h"

namespace pf {

namespace {
std::uint64_t nextImageId() {
  static std::uint64_t next = 0;
  return ++next;
}
}  // namespace

Image::Image(SDL_Surface* s) : surface_(s), width_(s->w), height_(s->h), id_(nextImageId()) {}

Image::~Image() {
  if (surface_) SDL_FreeSurface(surface_);
}

// The caller owns the result, which is null when loading or converting fails.
SDL_Surface* Image::read(const std::string& path) {
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return c;
}

std::shared_ptr<Image> Image::load(const std::string& path) {
  if (!PictureHeader::fits(path)) {
    if (auto size = PictureHeader::read(path))
      std::fprintf(stderr, "picture %s claims %d x %d pixels, more than a picture may have; not loaded\n", path.c_str(),
                   size->width, size->height);
    return nullptr;
  }
  SDL_Surface* s = read(path);
  if (!s) return nullptr;
  auto img = adopt(s);
  if (img) img->file_ = path;
  return img;
}

SDL_Surface* Image::surface() const {
  if (!surface_ && !file_.empty()) {
    // The file changed under us only if someone rewrote it; a picture of another size is no
    // longer this picture.
    SDL_Surface* s = read(file_);
    // width_ and height_ stay fixed for the life of the object, so a surface of another size would
    // not match them. After a failure surface_ stays null and the next call tries again.
    if (s && (s->w != width_ || s->h != height_)) {
      SDL_FreeSurface(s);
      s = nullptr;
    }
    if (s) SDL_SetSurfaceRLE(s, 0);
    surface_ = s;
  }
  return surface_;
}

void Image::releasePixels() {
  // Once touch() has raised the version, the file no longer holds the same pixels. Surface
  // pointers handed out earlier are invalid after the release.
  if (surface_ && !file_.empty() && version_ == 0) {
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
  }
}

std::shared_ptr<Image> Image::create(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, 0);
  return std::shared_ptr<Image>(new Image(s));
}

std::shared_ptr<Image> Image::adopt(SDL_Surface* surface) {
  if (!surface) return nullptr;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* c = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // The surface is used up even when the conversion fails, so the caller must not free it.
    SDL_FreeSurface(surface);
    if (!c) return nullptr;
    surface = c;
  }
  SDL_SetSurfaceRLE(surface, 0);
  return std::shared_ptr<Image>(new Image(surface));
}

std::uint32_t Image::pixel(int x, int y) const {
  SDL_Surface* s = surface();
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
  // Rows are pitch bytes apart, which can be more than width * 4.
  const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

}  // namespace pf
