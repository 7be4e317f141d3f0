// The text markup of text fields: any text is shown as spans, none empty, neighbours in different
// colours, never longer than the markup that made them.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/display/HtmlText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view html(reinterpret_cast<const char*>(data), size);
  const auto spans = pf::parseHtmlText(html, 0x123456);
  std::size_t length = 0;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    if (spans[i].text.empty()) __builtin_trap();
    if (i > 0 && spans[i].color == spans[i - 1].color) __builtin_trap();
    length += spans[i].text.size();
  }
  if (length > html.size() || pf::htmlToPlain(html).size() != length) __builtin_trap();
  return 0;
}
