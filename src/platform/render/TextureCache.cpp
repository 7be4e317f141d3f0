#include "platform/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>

namespace pf {

namespace {
// Pictures stay while any bitmap might show them again soon; derived pictures of animated
// filters change every frame, so their old versions go quickly.
constexpr std::uint64_t kKeepImageFrames = 600;
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextureCache::~TextureCache() { clear(); }

void TextureCache::clear() {
  for (auto& [id, e] : images_) SDL_DestroyTexture(e.texture);
  for (auto& [key, e] : derived_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  images_.clear();
  derived_.clear();
}

SDL_Texture* TextureCache::upload(SDL_Surface* s) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    ++created_;
  }
  return t;
}

SDL_Texture* TextureCache::image(const ImagePtr& img) {
  if (!img) return nullptr;
  auto& e = images_[img->id()];
  e.lastUsed = frame_;
  if (keeping_) noted_.images.push_back(img->id());
  if (e.texture && e.version == img->version()) return e.texture;
  if (e.texture) {
    int w = 0, h = 0;
    SDL_QueryTexture(e.texture, nullptr, nullptr, &w, &h);
    SDL_Surface* s = img->surface();
    // A changed picture of the same size (a video frame) is copied into its texture.
    if (w == s->w && h == s->h && SDL_UpdateTexture(e.texture, nullptr, s->pixels, s->pitch) == 0) {
      e.version = img->version();
      return e.texture;
    }
    SDL_DestroyTexture(e.texture);
  }
  e.image = img;
  e.version = img->version();
  e.texture = upload(img->surface());
  return e.texture;
}

SDL_Texture* TextureCache::derived(const std::string& key, const std::function<SDL_Surface*()>& make,
                                   std::uint64_t keepFrames) {
  if (keeping_) noted_.derived.push_back(key);
  auto it = derived_.find(key);
  if (it != derived_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  SDL_Surface* s = make();
  SDL_Texture* t = s ? upload(s) : nullptr;
  if (s) SDL_FreeSurface(s);
  derived_[key] = {t, frame_, keepFrames};  // a failure is remembered too, so it is not retried every frame
  return t;
}

void TextureCache::startKeeping() {
  noted_ = {};
  keeping_ = true;
}

TextureCache::KeepList TextureCache::stopKeeping() {
  keeping_ = false;
  KeepList out = std::move(noted_);
  noted_ = {};
  std::sort(out.images.begin(), out.images.end());
  out.images.erase(std::unique(out.images.begin(), out.images.end()), out.images.end());
  std::sort(out.derived.begin(), out.derived.end());
  out.derived.erase(std::unique(out.derived.begin(), out.derived.end()), out.derived.end());
  return out;
}

void TextureCache::keep(const KeepList& list) {
  for (auto id : list.images)
    if (auto it = images_.find(id); it != images_.end()) it->second.lastUsed = frame_;
  for (const auto& key : list.derived)
    if (auto it = derived_.find(key); it != derived_.end()) it->second.lastUsed = frame_;
}

void TextureCache::endFrame() {
  for (auto it = images_.begin(); it != images_.end();) {
    if (it->second.image.expired() || frame_ - it->second.lastUsed > kKeepImageFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = images_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = derived_.begin(); it != derived_.end();) {
    if (frame_ - it->second.lastUsed > it->second.keep) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = derived_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

}  // namespace pf
