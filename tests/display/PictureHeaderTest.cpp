/*
 * Checks that a picture's size can be read from its first bytes and that this size decides whether
 * the picture gets decoded at all. Intact pictures are read both ways and must agree; copies with
 * patched or shortened headers are then written to a temporary directory and must be turned down
 * where the size is missing or too large.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/PictureHeader.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on platforms that translate line ends. A file that
// cannot be opened gives an empty string.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const fs::path kAssets = fs::path(PAIRFALL_SOURCE_DIR) / "assets/image";

// The claimed size of the game's own pictures is the size they decode to.
TEST(PictureHeader, ReadsTheSizeOfRealPicturesWithoutDecodingThem) {
  for (const char* file : {"bg/6.jpg", "ui/loading.png", "ui/star72_on.png"}) {
    SCOPED_TRACE(file);
    auto size = pf::PictureHeader::read((kAssets / file).string());
    auto image = pf::Image::load((kAssets / file).string());
    ASSERT_TRUE(size);
    ASSERT_TRUE(image);
    EXPECT_EQ(size->width, image->width());
    EXPECT_EQ(size->height, image->height());
  }
}

// Real pictures whose header was changed to claim another size: one far beyond memory is
// refused before decoding (it took a minute and 3.3 GB to decode a 30000 x 30000 claim).
TEST(PictureHeader, APictureClaimingAHugeSizeIsNotDecoded) {
  TempDir dir;
  const std::string jpeg = readFile(kAssets / "bg/6.jpg");
  const std::string png = readFile(kAssets / "ui/star72_on.png");
  auto jpegClaiming = [&](int w, int h) {
    std::string bytes = jpeg;
    // FF C0 opens the frame header: two marker bytes, two of length, one of precision, then height
    // and width with the high byte first. Height therefore sits at offsets 5 and 6, before width
    // at 7 and 8.
    const auto sof = bytes.find("\xFF\xC0");
    bytes[sof + 5] = static_cast<char>(h >> 8);
    bytes[sof + 6] = static_cast<char>(h);
    bytes[sof + 7] = static_cast<char>(w >> 8);
    bytes[sof + 8] = static_cast<char>(w);
    return bytes;
  };
  auto pngClaiming = [&](int w, int h) {
    std::string bytes = png;
    for (int i = 0; i < 4; ++i) {
      // Width starts at byte 16, after the signature and the chunk's length and type, and height
      // at byte 20. 30000 is written as 00 00 75 30, and -1 as four FF bytes. The chunk's checksum
      // keeps its old value, so reading the size must not depend on it.
      bytes[16 + i] = static_cast<char>(w >> (24 - 8 * i));
      bytes[20 + i] = static_cast<char>(h >> (24 - 8 * i));
    }
    return bytes;
  };
  struct Case {
    const char* name;
    std::string bytes;
    int width, height;
    bool fits;
  };
  const Case cases[] = {
      {"JPEG of 30000 x 30000", jpegClaiming(30000, 30000), 30000, 30000, false},
      {"JPEG of 4096 x 4097", jpegClaiming(4096, 4097), 4096, 4097, false},
      {"JPEG of 4096 x 4096", jpegClaiming(4096, 4096), 4096, 4096, true},
      {"PNG of 30000 x 30000", pngClaiming(30000, 30000), 30000, 30000, false},
      {"PNG of 2^31 x 1", pngClaiming(-1, 1), 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir / "picture";
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // they are read. Each case overwrites the same file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    auto size = pf::PictureHeader::read(file);
    // A width of 0 marks a case in which no size may be reported.
    if (c.width) {
      ASSERT_TRUE(size);
      EXPECT_EQ(size->width, c.width);
      EXPECT_EQ(size->height, c.height);
    } else {
      EXPECT_FALSE(size);
    }
    // The limit itself is allowed: 4096 x 4096 fits and one row more does not. A file without a
    // readable size does not fit either.
    EXPECT_EQ(pf::PictureHeader::fits(file), c.fits);
    if (!c.fits) {
      // Captured and dropped so that messages about the refusal stay out of the test output.
      testing::internal::CaptureStderr();
      EXPECT_FALSE(pf::Image::load(file));
      testing::internal::GetCapturedStderr();
    }
  }
}

TEST(PictureHeader, FilesThatAreNoPictureOrCutShortHaveNoSize) {
  TempDir dir;
  const std::string jpeg = readFile(kAssets / "bg/6.jpg");
  const std::string png = readFile(kAssets / "ui/star72_on.png");
  // Twenty bytes of PNG include the width but not the height. The last two strings pass their
  // length because they contain zero bytes, at which a plain literal would end. A JPEG segment
  // length counts its own two bytes, so 0 is impossible and must not be used to step forward.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"text", "not a picture at all"},
      {"PNG cut in its header", png.substr(0, 20)},
      {"JPEG cut before its frame", jpeg.substr(0, jpeg.find("\xFF\xC0") + 4)},
      {"JPEG segment of length 0", std::string("\xFF\xD8\xFF\xE0\x00\x00", 6)},
      {"JPEG data before any frame", std::string("\xFF\xD8\xFF\xDA\x00\x08", 6)},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    const std::string file = dir / "picture";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_FALSE(pf::PictureHeader::read(file));
    EXPECT_FALSE(pf::Image::load(file));
  }
  EXPECT_FALSE(pf::PictureHeader::read(dir / "missing.png"));
}

}  // namespace
