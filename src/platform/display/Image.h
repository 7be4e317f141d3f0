#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;

namespace pf {

// A picture in memory (32-bit ARGB, straight alpha). Pictures are shared between bitmaps;
// the renderer uploads each once per version.
//
// A picture read from a file and never changed can let go of its pixels once the renderer holds
// them as a texture (releasePixels()), so that it is in memory once; asked for its pixels
// again, it reads its file afresh.
class Image {
 public:
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // Reads a PNG or JPEG file; null when the file is missing or unreadable, or when its header
  // claims more pixels than a picture may have (PictureHeader), which is said on standard error.
  static std::shared_ptr<Image> load(const std::string& path);
  // A transparent picture of the given size.
  static std::shared_ptr<Image> create(int width, int height);
  // Takes ownership of a surface (converted to ARGB8888 if needed).
  static std::shared_ptr<Image> adopt(SDL_Surface* surface);

  int width() const { return width_; }
  int height() const { return height_; }
  // The pixels, read again from the file when they were let go (null if that fails).
  SDL_Surface* surface() const;
  bool hasPixels() const { return surface_ != nullptr; }
  // Lets the pixels go when the file can give them back and they were never changed.
  void releasePixels();
  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }
  void touch() { ++version_; }  // after the pixels changed
  std::uint32_t pixel(int x, int y) const;  // 0xAARRGGBB

 private:
  explicit Image(SDL_Surface* s);
  static SDL_Surface* read(const std::string& path);
  mutable SDL_Surface* surface_;
  std::string file_;  // where a loaded picture came from
  int width_;
  int height_;
  std::uint64_t id_;
  std::uint64_t version_ = 0;
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace pf
