#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pf::utf8 {

// The code point starting at s[i] and how many bytes it takes; an invalid sequence reads as
// one byte with the value 0xFFFD so that broken input never stalls a loop.
struct Decoded {
  std::uint32_t cp;
  std::size_t len;
};
Decoded decode(std::string_view s, std::size_t i);

// The number of code points.
std::size_t length(std::string_view s);

// The text with invalid sequences dropped.
std::string sanitize(std::string_view s);

// Byte offset where the last code point starts (0 for an empty string).
std::size_t lastStart(std::string_view s);

}  // namespace pf::utf8
