#pragma once

#include <cstdint>
#include <vector>

namespace pf {

// Where a line of text may end, by the Unicode line-breaking algorithm (UAX #14, through
// libunibreak): a comma, a colon or a closing bracket never starts a line, an opening one never
// ends it, Latin words break at spaces and Chinese between characters.
class LineBreaker {
 public:
  // One entry per code point of `text`: whether a line may end after it (never after the last
  // one; the text fields make their hard breaks themselves). With `keepChineseWords` a run of
  // Chinese characters counts as one word and may not break inside; a caller still breaks a
  // run longer than its line where it must.
  static std::vector<bool> breaks(const std::vector<std::uint32_t>& text, bool keepChineseWords = false);

  static bool isChineseCharacter(std::uint32_t cp);
};

}  // namespace pf
