#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

// One piece of text in one colour. A '\n' inside `text` is a line break.
struct TextSpan {
  std::string text;
  std::uint32_t color = 0;  // 0xRRGGBB
};

// The small HTML subset that text fields show: <font color='#RRGGBB'>…</font> (nested, single
// or double quotes), line breaks from \r, \n and <br>, and the entities &lt; &gt; &amp; &quot;.
// Any other tag, and a malformed one, is shown as the text it is; nothing else is interpreted.
// Neighbouring spans of the same colour are merged.
std::vector<TextSpan> parseHtmlText(std::string_view html, std::uint32_t defaultColor);

// The plain text of a markup string (what the player reads).
std::string htmlToPlain(std::string_view html);

}  // namespace pf
