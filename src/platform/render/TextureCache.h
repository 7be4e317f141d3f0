#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/Image.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace pf {

// The renderer's textures: one per picture (uploaded again only when its version changes) and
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
  // Ends a frame: drops textures unused for `keepFrames` frames and those of dead pictures.
  void endFrame();

  // The textures of a part of the picture that is kept drawn elsewhere (the renderer's cached
  // part): they stay while it shows, though nothing draws them.
  struct KeepList {
    std::vector<std::uint64_t> images;
    std::vector<std::string> derived;
  };
  void startKeeping();        // from now on every texture asked for is noted
  KeepList stopKeeping();
  void keep(const KeepList& list);  // counts them as used in this frame
  void clear();

  std::uint64_t created() const { return created_; }  // textures made so far (for tests)
  std::size_t size() const { return images_.size() + derived_.size(); }

 private:
  struct ImageEntry {
    std::weak_ptr<Image> image;
    std::uint64_t version = 0;
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUsed = 0;
  };
  struct DerivedEntry {
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUsed = 0;
    std::uint64_t keep = kKeepDerivedFrames;
  };
  SDL_Texture* upload(SDL_Surface* s);
  SDL_Renderer* renderer_;
  std::unordered_map<std::uint64_t, ImageEntry> images_;
  std::unordered_map<std::string, DerivedEntry> derived_;
  std::uint64_t frame_ = 0;
  std::uint64_t created_ = 0;
  bool keeping_ = false;
  KeepList noted_;
};

}  // namespace pf
