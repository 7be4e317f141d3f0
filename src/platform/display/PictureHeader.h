#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pf {

// The size that a PNG or JPEG file claims for its picture, read from the first bytes of the file
// without decoding it: a damaged or hostile file can claim a picture far larger than memory,
// and decoding it would take minutes and gigabytes before failing.
class PictureHeader {
 public:
  // Far beyond any picture of the game (the largest fill the stage), far within memory.
  static constexpr std::int64_t kMaxPixels = 4096 * 4096;

  struct Size {
    int width = 0;
    int height = 0;
  };

  // The claimed size; nothing when the file is missing, is neither PNG nor JPEG, or its header
  // is cut short or malformed.
  static std::optional<Size> read(const std::string& path);
  // Whether the file may be decoded: a PNG or JPEG whose claimed size is at most kMaxPixels.
  static bool fits(const std::string& path);
};

}  // namespace pf
