#include "platform/render/TextureCache.h"

#include <SDL.h>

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
  e.lastUsed = now();
  if (e.texture && e.version == img->version()) return e.texture;
  SDL_Surface* s = img->surface();
  if (!s) return e.texture;
  if (e.texture) {
    int w = 0, h = 0;
    SDL_QueryTexture(e.texture, nullptr, nullptr, &w, &h);
    // A changed picture of the same size (a video frame) is copied into its texture.
    if (w == s->w && h == s->h && SDL_UpdateTexture(e.texture, nullptr, s->pixels, s->pitch) == 0) {
      e.version = img->version();
      return e.texture;
    }
    SDL_DestroyTexture(e.texture);
  }
  e.image = img;
  e.version = img->version();
  e.texture = upload(s);
  // The texture holds the pixels now; a picture read from a file lets its own copy go.
  if (e.texture) img->releasePixels();
  return e.texture;
}

SDL_Texture* TextureCache::derived(const std::string& key, const std::function<SDL_Surface*()>& make,
                                   std::uint64_t keepFrames) {
  auto it = derived_.find(key);
  if (it != derived_.end()) {
    it->second.lastUsed = now();
    return it->second.texture;
  }
  SDL_Surface* s = make();
  SDL_Texture* t = s ? upload(s) : nullptr;
  if (s) SDL_FreeSurface(s);
  derived_[key] = {t, now(), keepFrames};  // a failure is remembered too, so it is not retried every frame
  return t;
}

bool TextureCache::stale(Use& u, std::uint64_t keep, const Shown& shown) const {
  if (frame_ - u.frame <= keep) return false;
  if (u.owner && shown && shown(u.owner, u.ownerState)) {
    u.frame = frame_;  // looked at again only after another while
    return false;
  }
  return true;
}

void TextureCache::endFrame(const Shown& shown) {
  for (auto it = images_.begin(); it != images_.end();) {
    if (it->second.image.expired() || stale(it->second.lastUsed, kKeepImageFrames, shown)) {
      SDL_DestroyTexture(it->second.texture);
      it = images_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = derived_.begin(); it != derived_.end();) {
    if (stale(it->second.lastUsed, it->second.keep, shown)) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = derived_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

}  // namespace pf
