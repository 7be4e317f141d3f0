/*
 * Reads UTF-8 by hand: the other functions walk the text by the length decode returns, which is at
 * least 1, so each loop ends.
 */
#include "platform/display/Utf8.h"

namespace pf::utf8 {

Decoded decode(std::string_view s, std::size_t i) {
  auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > s.size()) return {0xFFFD, 1};
  if (len == 1) return {c, 1};
  // Keeps the lead byte's payload bits: for 0xE4, len is 3 and the mask 0x0F, leaving 4.
  std::uint32_t cp = c & (0x7F >> len);
  for (std::size_t k = 1; k < len; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return {0xFFFD, 1};
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  // Rejects overlong forms: 0xC0 0x80 gives 0, below the 0x80 that two bytes need.
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0xFFFD, 1};
  return {cp, len};
}

std::size_t length(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); i += decode(s, i).len) ++n;
  return n;
}

std::string sanitize(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    Decoded d = decode(s, i);
    // A real U+FFFD takes three bytes, so only a failed decode has length 1.
    bool broken = d.cp == 0xFFFD && d.len == 1 && static_cast<unsigned char>(s[i]) >= 0x80;
    if (!broken) out.append(s.substr(i, d.len));
    i += d.len;
  }
  return out;
}

std::size_t lastStart(std::string_view s) {
  std::size_t last = 0;
  for (std::size_t i = 0; i < s.size(); i += decode(s, i).len) last = i;
  return last;
}

}  // namespace pf::utf8
