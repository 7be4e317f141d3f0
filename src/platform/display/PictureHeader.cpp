/*
 * Reads the claimed size of a picture from its header, so that a caller can turn down a huge one
 * before decoding. read() picks the PNG or JPEG parser by the first byte, and both pass their
 * numbers through sized(). Input that cannot be parsed gives no size, and fits() then answers
 * false.
 */
#include "platform/display/PictureHeader.h"

#include <array>
#include <cstring>
#include <fstream>

namespace pf {

namespace {

std::uint32_t bigEndian(const unsigned char* p, int bytes) {
  std::uint32_t v = 0;
  // The bytes 0x01 0x00 give 1 * 256 + 0 = 256.
  for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
  return v;
}

std::optional<PictureHeader::Size> sized(std::uint32_t width, std::uint32_t height) {
  // Larger values would not fit the int fields.
  if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return std::nullopt;
  return PictureHeader::Size{static_cast<int>(width), static_cast<int>(height)};
}

// The signature, then the IHDR chunk that must come first: length, type, width, height.
std::optional<PictureHeader::Size> pngSize(std::istream& in) {
  unsigned char h[24];
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
  static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // The chunk type is at byte 12, after the 8-byte signature and the 4-byte length; width and
  // height follow at 16 and 20.
  if (std::memcmp(h, signature, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return std::nullopt;
  return sized(bigEndian(h + 16, 4), bigEndian(h + 20, 4));
}

// The segments up to the first start-of-frame marker, which holds the height and the width.
std::optional<PictureHeader::Size> jpegSize(std::istream& in) {
  unsigned char soi[2];
  if (!in.read(reinterpret_cast<char*>(soi), 2) || soi[0] != 0xFF || soi[1] != 0xD8) return std::nullopt;
  while (true) {
    int c = in.get();
    if (c != 0xFF) return std::nullopt;
    int marker = in.get();
    while (marker == 0xFF) marker = in.get();  // fill bytes
    if (marker == EOF || marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame before the data
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;        // markers without a segment
    unsigned char len[2];
    if (!in.read(reinterpret_cast<char*>(len), 2)) return std::nullopt;
    const std::uint32_t length = bigEndian(len, 2);
    if (length < 2) return std::nullopt;
    // C4, C8 and CC lie in the same range but do not start a frame.
    const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      unsigned char frame[5];  // precision, height, width
      // The length counts its own two bytes, so the five read here need at least 7.
      if (length < 7 || !in.read(reinterpret_cast<char*>(frame), 5)) return std::nullopt;
      return sized(bigEndian(frame + 3, 2), bigEndian(frame + 1, 2));
    }
    // Two bytes of the length are already read: a segment of length 16 has 14 left to skip.
    if (!in.seekg(length - 2, std::ios::cur)) return std::nullopt;
  }
}

}  // namespace

std::optional<PictureHeader::Size> PictureHeader::read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // peek() leaves the byte in the stream, so the parsers see the file from its start.
  const int first = in.peek();
  if (first == 0x89) return pngSize(in);
  if (first == 0xFF) return jpegSize(in);
  return std::nullopt;
}

bool PictureHeader::fits(const std::string& path) {
  auto size = read(path);
  // The product is taken in 64 bits because 65535 x 65535, which a JPEG can claim, overflows an
  // int.
  return size && static_cast<std::int64_t>(size->width) * size->height <= kMaxPixels;
}

}  // namespace pf
