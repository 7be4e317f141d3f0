/*
 * Feeds short markup strings to the parser and compares the coloured spans it returns. show()
 * flattens the spans into one string, so text, colour, order and the split between spans are all
 * checked by a single comparison.
 */
#include <gtest/gtest.h>

#include "platform/display/HtmlText.h"

using namespace pf;

namespace {

constexpr std::uint32_t kDef = 0x111111;

std::string show(const std::vector<TextSpan>& spans) {
  std::string out;
  for (const auto& s : spans) {
    // Six hex digits and the terminator need seven bytes; snprintf is told the size and cannot
    // write past the end.
    char hex[8];
    std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(s.color));
    out += "[" + std::string(hex) + ":" + s.text + "]";
  }
  return out;
}

}  // namespace

TEST(HtmlText, ParsesTheSubsetAndShowsEverythingElse) {
  struct Case {
    const char* html;
    const char* spans;
  };
  const Case cases[] = {
      {"", ""},
      {"plain", "[111111:plain]"},
      {"a<font color='#FF0000'>红</font>b", "[111111:a][FF0000:红][111111:b]"},
      {"<font color=\"#00ff00\">x<font color='#0000FF'>y</font>z</font>", "[00FF00:x][0000FF:y][00FF00:z]"},
      {"<FONT COLOR = '#FF0000' >x</FONT>", "[FF0000:x]"},
      {"<font color='#111111'>same</font> merged", "[111111:same merged]"},
      {"<font color='#FF0000'>open to the end", "[FF0000:open to the end]"},
      {"1<br>2<BR/>3\r4\n5\r\n6", "[111111:1\n2\n3\n4\n5\n6]"},
      {"&lt;b&gt; &amp; &quot;q&quot; &nbsp; &", "[111111:<b> & \"q\" &nbsp; &]"},
      {"<b>bold</b>", "[111111:<b>bold</b>]"},
      {"<font size='3'>x</font>", "[111111:<font size='3'>x</font>]"},
      {"<font color='#GG0000'>x", "[111111:<font color='#GG0000'>x]"},
      {"<font color='#FF0000\">x", "[111111:<font color='#FF0000\">x]"},
      {"</font>stray", "[111111:</font>stray]"},
      {"a < b > c", "[111111:a < b > c]"},
      {"<font color='#FF0000'", "[111111:<font color='#FF0000']"},
      {"<<br>", "[111111:<\n]"},
  };
  // Closing a font tag returns to the colour around it, so z in the nested case is 00FF00 again,
  // not the default. A tag outside the subset stays as text together with its closing tag.
  for (const auto& c : cases) EXPECT_EQ(show(parseHtmlText(c.html, kDef)), c.spans) << c.html;
}

TEST(HtmlText, PlainTextIsWhatThePlayerReads) {
  EXPECT_EQ(htmlToPlain("获得<font color='#FF0000'>100</font>金币<br>&amp;更多"), "获得100金币\n&更多");
}
