/*
 * Asks libunibreak where a line may end and reduces its marks to one yes or no per code point,
 * optionally holding runs of Chinese characters together.
 */
#include "platform/display/LineBreaker.h"

#include <linebreak.h>

namespace pf {

std::vector<bool> LineBreaker::breaks(const std::vector<std::uint32_t>& text, bool keepChineseWords) {
  // Without its index the library looks every character up the slow way.
  static const bool ready = [] {
    init_linebreak();
    return true;
  }();
  (void)ready;
  std::vector<bool> out(text.size(), false);
  if (text.empty()) return out;
  const std::vector<utf32_t> chars(text.begin(), text.end());
  std::vector<char> marks(text.size());
  set_linebreaks_utf32(chars.data(), chars.size(), nullptr, marks.data());
  // The last entry stays false, and text[i + 1] below stays in range.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const bool may = marks[i] == LINEBREAK_MUSTBREAK || marks[i] == LINEBREAK_ALLOWBREAK;
    // Both neighbours must be Chinese characters, so a break next to a Latin letter or a space is
    // kept.
    const bool insideWord = keepChineseWords && isChineseCharacter(text[i]) && isChineseCharacter(text[i + 1]);
    out[i] = may && !insideWord;
  }
  return out;
}

// Punctuation such as U+3002 lies outside these ranges, so it ends a run.
bool LineBreaker::isChineseCharacter(std::uint32_t cp) {
  return (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0x20000 && cp <= 0x2FFFF);
}

}  // namespace pf
