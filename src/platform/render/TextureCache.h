#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/display/Image.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace pf {

// The renderer's textures: one per picture (uploaded again only when its version changes; a
// picture read from a file then lets its own pixels go) and
// one per derived picture (text runs, filtered copies, glow masks) under a key that names
// everything it was made from. What goes unused for a while is dropped; everything dies with
// the cache.
class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  SDL_Texture* image(const ImagePtr& img);
  // `make` returns a new surface that the cache frees after uploading it (or null). A texture
  // unused for `keepFrames` frames is dropped.
  static constexpr std::uint64_t kKeepDerivedFrames = 30;
  SDL_Texture* derived(const std::string& key, const std::function<SDL_Surface*()>& make,
                       std::uint64_t keepFrames = kKeepDerivedFrames);
  // The object (by id) the textures asked for from now on are drawn for, in the state it is in
  // (a fingerprint); 0 for none.
  void setOwner(std::uint64_t owner, std::uint64_t state) {
    owner_ = owner;
    ownerState_ = state;
  }
  // Tells whether an object is still on screen in the state it had.
  using Shown = std::function<bool(std::uint64_t owner, std::uint64_t state)>;
  // Ends a frame: drops textures unused for `keepFrames` frames, unless the object they were
  // last drawn for is still shown as it was then (its pixels stay on screen, undrawn), and
  // those of dead pictures.
  void endFrame(const Shown& shown = {});
  void clear();

  std::uint64_t created() const { return created_; }  // textures made so far (for tests)
  std::size_t size() const { return images_.size() + derived_.size(); }

 private:
  struct Use {
    std::uint64_t frame = 0;
    std::uint64_t owner = 0;
    std::uint64_t ownerState = 0;
  };
  struct ImageEntry {
    std::weak_ptr<Image> image;
    std::uint64_t version = 0;
    SDL_Texture* texture = nullptr;
    Use lastUsed;
  };
  struct DerivedEntry {
    SDL_Texture* texture = nullptr;
    Use lastUsed;
    std::uint64_t keep = kKeepDerivedFrames;
  };
  Use now() const { return {frame_, owner_, ownerState_}; }
  // Whether an entry last used at `u` goes, after `keep` frames.
  bool stale(Use& u, std::uint64_t keep, const Shown& shown) const;
  SDL_Texture* upload(SDL_Surface* s);
  SDL_Renderer* renderer_;
  std::unordered_map<std::uint64_t, ImageEntry> images_;
  std::unordered_map<std::string, DerivedEntry> derived_;
  std::uint64_t frame_ = 0;
  std::uint64_t created_ = 0;
  std::uint64_t owner_ = 0;
  std::uint64_t ownerState_ = 0;
};

}  // namespace pf
