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

Image::Image(SDL_Surface* s) : surface_(s), id_(nextImageId()) {}

Image::~Image() { SDL_FreeSurface(surface_); }

std::shared_ptr<Image> Image::load(const std::string& path) {
  if (!PictureHeader::fits(path)) {
    if (auto size = PictureHeader::read(path))
      std::fprintf(stderr, "picture %s claims %d x %d pixels, more than a picture may have; not loaded\n", path.c_str(),
                   size->width, size->height);
    return nullptr;
  }
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) return nullptr;
  return adopt(s);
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
    SDL_FreeSurface(surface);
    if (!c) return nullptr;
    surface = c;
  }
  SDL_SetSurfaceRLE(surface, 0);
  return std::shared_ptr<Image>(new Image(surface));
}

int Image::width() const { return surface_->w; }
int Image::height() const { return surface_->h; }

std::uint32_t Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

}  // namespace pf
