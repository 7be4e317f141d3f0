/*
 * Feeds library texts to SymbolLibrary and checks what its parser makes of them. A load gives back
 * an optional error, so ASSERT_FALSE on loadText means that it succeeded. One good text covers the
 * line kinds and values, and a table of broken ones checks the line, symbol and message reported
 * for each. The remaining tests cover the wording of errors, definitions repeated across loads and
 * a file that cannot be read.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/SymbolLibrary.h"

namespace {

using Kind = pf::ChildSpec::Kind;

const char* kGood = R"(# a comment, then a blank line

symbol Button clip
  bitmap _ file=../image/up.png
  text label x=4 y=18.5 w=160 h=40 size=26 color=#FFCC00 bold align=center text="确定 \"ok\"\\"
frame
  bitmap _ file=../image/down.png x=-2 alpha=0.5 visible=false mouse=false
  text label x=4 y=20 w=160 h=40 html="<font color='#FF0000'>a</font>\nb\r" wrap multiline=false autosize=center
frame
same
frames 5
end
  # an indented comment
symbol Panel clip
  rect hit w=400 h=300 color=#FFF6E0 fill=0 radius=24 rotation=90 scale=2
  clip btn symbol=Button frame=2 scaleX=1.5 scaleY=-1
  input name w=200 h=30 maxchars=12 background=#FFFFFF leading=4
end
sound click file=../sod/click.mp3
)";

TEST(LibraryParserTest, ReadsFramesChildrenAndValues) {
  pf::SymbolLibrary lib;
  // The last argument is the folder that `file=` paths start from.
  ASSERT_FALSE(lib.loadText(kGood, "ui.lib", "pkg/swf"));

  auto button = lib.clipDefinition("Button");
  ASSERT_TRUE(button);
  EXPECT_EQ(button->file, "ui.lib");
  // Two frames are written out, `same` makes the third, and `frames 5` adds two more.
  ASSERT_EQ(button->frames.size(), 5u);
  ASSERT_EQ(button->frames[0].size(), 2u);
  const pf::ChildSpec& up = button->frames[0][0];
  EXPECT_EQ(up.kind, Kind::Bitmap);
  // An underscore stands for a child without a name.
  EXPECT_EQ(up.name, "");
  // pkg/swf joined with ../image/up.png is reduced to pkg/image/up.png, with no `..` left in it.
  EXPECT_EQ(up.file, "pkg/image/up.png");
  // Children keep their line, so that a problem found after loading can still be traced to the
  // text.
  EXPECT_EQ(up.line, 4);
  const pf::ChildSpec& label = button->frames[0][1];
  EXPECT_EQ(label.kind, Kind::Text);
  EXPECT_EQ(label.name, "label");
  EXPECT_EQ(label.text, "确定 \"ok\"\\");
  EXPECT_FALSE(label.html);
  EXPECT_EQ(label.y, 18.5);
  EXPECT_EQ(label.w, 160);
  EXPECT_EQ(label.format.size, 26);
  EXPECT_EQ(label.format.color, 0xFFCC00u);
  EXPECT_TRUE(label.format.bold);
  EXPECT_EQ(label.format.align, pf::TextAlign::Center);

  const pf::ChildSpec& down = button->frames[1][0];
  EXPECT_EQ(down.x, -2);
  EXPECT_EQ(down.alpha, 0.5);
  EXPECT_FALSE(down.visible);
  EXPECT_FALSE(down.mouseEnabled);
  const pf::ChildSpec& html = button->frames[1][1];
  // Writing `html=` in place of `text=` sets this flag; both keys fill the same text field.
  EXPECT_TRUE(html.html);
  EXPECT_EQ(html.text, "<font color='#FF0000'>a</font>\nb\r");
  EXPECT_TRUE(html.wordWrap);
  EXPECT_FALSE(html.multiline);
  EXPECT_EQ(html.autoSize, pf::AutoSize::Center);

  // `same` copies frame 2; `frames 5` pads with empty frames.
  ASSERT_EQ(button->frames[2].size(), 2u);
  // The copy has the same resolved path as the frame it was taken from.
  EXPECT_EQ(button->frames[2][0].file, "pkg/image/down.png");
  EXPECT_TRUE(button->frames[3].empty());
  EXPECT_TRUE(button->frames[4].empty());

  auto panel = lib.clipDefinition("Panel");
  ASSERT_TRUE(panel);
  ASSERT_EQ(panel->frames.size(), 1u);
  const auto& f = panel->frames[0];
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0].kind, Kind::Rect);
  EXPECT_EQ(f[0].color, 0xFFF6E0u);
  EXPECT_EQ(f[0].fillAlpha, 0);
  EXPECT_EQ(f[0].radius, 24);
  EXPECT_EQ(f[0].rotation, 90);
  // The single key `scale=2` sets both axes, while the clip below gives scaleX and scaleY apart.
  EXPECT_EQ(f[0].scaleX, 2);
  EXPECT_EQ(f[0].scaleY, 2);
  EXPECT_EQ(f[1].kind, Kind::Clip);
  EXPECT_EQ(f[1].symbol, "Button");
  EXPECT_EQ(f[1].frame, 2);
  EXPECT_EQ(f[1].scaleY, -1);
  EXPECT_EQ(f[2].kind, Kind::Input);
  EXPECT_EQ(f[2].maxChars, 12);
  // One key, `background=#FFFFFF`, both turns the background on and gives its colour.
  EXPECT_TRUE(f[2].background);
  EXPECT_EQ(f[2].backgroundColor, 0xFFFFFFu);
  EXPECT_EQ(f[2].format.leading, 4);

  ASSERT_TRUE(lib.sound("click"));
  EXPECT_EQ(lib.sound("click")->file, "pkg/sod/click.mp3");
  // Clips and sounds are looked up apart, so a sound's name is not a clip's.
  EXPECT_FALSE(lib.hasClip("click"));
  EXPECT_EQ(lib.clipNames(), (std::vector<std::string>{"Button", "Panel"}));
}

TEST(LibraryParserTest, EmptyClipHasOneEmptyFrameAndWindowsLineEndsAreFine) {
  pf::SymbolLibrary lib;
  // The text starts with a UTF-8 byte order mark, which must not become part of the first keyword.
  // Its lines end in \r\n, and the \r must not stick to the last word.
  ASSERT_FALSE(lib.loadText("\xEF\xBB\xBFsymbol Blank clip\r\nend\r\nsymbol Two clip\r\nframe\r\nrect r w=1 h=2\r\nend\r\n",
                            "a.lib", ""));
  ASSERT_EQ(lib.clipDefinition("Blank")->frames.size(), 1u);
  EXPECT_TRUE(lib.clipDefinition("Blank")->frames[0].empty());
  auto two = lib.clipDefinition("Two");
  ASSERT_EQ(two->frames.size(), 2u);
  // `frame` ends the frame before it even when that one is empty, so the rect lands in frame 2.
  EXPECT_TRUE(two->frames[0].empty());
  EXPECT_EQ(two->frames[1][0].h, 2);
}

// Builds the text that goes past the frame limit, too long to write out in the table.
std::string repeated(const std::string& line, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += line;
  return out;
}

TEST(LibraryParserTest, MalformedFilesNameTheLineAndSymbol) {
  // `says` is only a part of the message, so the rest of the wording may change. `symbol` is empty
  // when the fault lies outside a symbol or in its opening line.
  struct Case {
    std::string text;
    int line;
    const char* symbol;
    const char* says;
  };
  const Case cases[] = {
      {"symbol A clip\n  rect r w=1 h=2\n  circle c r=3\nend\n", 3, "A", "circle"},
      {"symbol A clip\n  rect r w=1 h=2 depth=3\nend\n", 2, "A", "unknown key `depth`"},
      {"symbol A clip\n  rect r w=1\nend\n", 2, "A", "missing `h`"},
      {"symbol A clip\n  clip c x=1\nend\n", 2, "A", "missing `symbol`"},
      {"symbol A clip\n  bitmap b\nend\n", 2, "A", "missing `file`"},
      {"symbol A clip\n\n  rect r w=1O h=2\nend\n", 3, "A", "`w=1O` is not a number"},
      {"symbol A clip\n  rect r w=1 h=2 color=#12345\nend\n", 2, "A", "colour"},
      {"symbol A clip\n  text t text=\"open\nend\n", 2, "A", "unterminated quote"},
      {"symbol A clip\n  text t text=\"a\\tb\"\nend\n", 2, "A", "unknown escape"},
      {"symbol A clip\n  text t bold=yes\nend\n", 2, "A", "not true or false"},
      {"symbol A clip\n  text t align=middle\nend\n", 2, "A", "align"},
      {"symbol A clip\n  text t text=a html=b\nend\n", 2, "A", "either `text` or `html`"},
      {"symbol A clip\n  rect r w=1 h=2 x=1 x=2\nend\n", 2, "A", "given twice"},
      {"symbol A clip\n  rect w=1 h=2\nend\n", 2, "A", "missing instance name"},
      {"symbol A clip\n  clip c symbol=B frame=0\nend\n", 2, "A", "numbered from 1"},
      {"symbol A clip\n  same\nend\n", 2, "A", "frame 1"},
      {"symbol A clip\nframe\n  rect r w=1 h=2\n  same\nend\n", 4, "A", "only line"},
      {"symbol A clip\nframe\nframe\nframes 2\nend\n", 4, "A", "3 frames are listed"},
      {"symbol A clip\nframes 4\n  rect r w=1 h=2\nend\n", 3, "A", "last line"},
      {"symbol A clip\n  maxchars=3\nend\n", 2, "A", "unknown line"},
      {"symbol A clip\n  rect r w=1 h=2 maxchars=3\nend\n", 2, "A", "unknown key `maxchars`"},
      {"symbol Ok clip\nend\nsymbol A clip\n  rect r w=1 h=2\n", 3, "A", "no `end`"},
      {"symbol A clip\n  rect r w=1 h=2\nsymbol B clip\nend\n", 3, "A", "before this one's `end`"},
      {"symbol A movie\nend\n", 1, "", "only symbol kind"},
      {"end\n", 1, "", "`end` without a symbol"},
      {"symbol A clip\n  clip c symbol=B y=1E39\nend\n", 2, "A", "`y=1E39` is out of range"},
      {"symbol A clip\n  rect r w=1 h=2 x=-1000001\nend\n", 2, "A", "out of range"},
      {"symbol A clip\n  rect r w=2e9 h=2\nend\n", 2, "A", "out of range"},
      {"symbol A clip\n  clip c symbol=B rotation=1e300\nend\n", 2, "A", "out of range"},
      {"symbol A clip\nframes 2000000000\nend\n", 2, "A", "at most 10000"},
      {"symbol A clip\n" + repeated("frame\n", 10000) + "end\n", 10001, "A", "more than 10000 frames"},
      {"sound s\n", 1, "", "missing `file`"},
      {"sound s file=a.mp3 loop\n", 1, "", "unknown key `loop`"},
      {"# fine\nbitmap b file=a.png\n", 2, "", "unknown line"},
  };
  for (const Case& c : cases) {
    pf::SymbolLibrary lib;
    auto err = lib.loadText(c.text, "bad.lib", "");
    // The text is cut here because one case is over ten thousand lines long.
    ASSERT_TRUE(err) << c.text.substr(0, 200);
    EXPECT_EQ(err->file, "bad.lib") << c.text;
    EXPECT_EQ(err->line, c.line) << c.text;
    EXPECT_EQ(err->symbol, c.symbol) << c.text;
    EXPECT_NE(err->message.find(c.says), std::string::npos) << c.text << " said: " << err->message;
    // A broken file registers nothing, not even the symbols before the fault.
    EXPECT_TRUE(lib.clipNames().empty()) << c.text;
    // The sound cases in the table use the name s.
    EXPECT_FALSE(lib.hasSound("s"));
  }
}

TEST(LibraryParserTest, ErrorDescriptionNamesFileLineAndSymbol) {
  pf::SymbolLibrary lib;
  auto err = lib.loadText("symbol Card clip\n  rect r w=x h=1\nend\n", "assets/swf/ui2.lib", "");
  ASSERT_TRUE(err);
  // The reason names the child as well, and the file and line come first in the form that editors
  // and compilers use.
  EXPECT_EQ(err->describe(), "assets/swf/ui2.lib:2: in symbol Card: rect r: `w=x` is not a number");
  // With an empty symbol the part "in symbol" is left out.
  EXPECT_EQ((pf::LibraryError{"a.lib", 7, "", "unknown line"}.describe()), "a.lib:7: unknown line");
}

TEST(LibraryParserTest, FirstDefinitionWinsAcrossLoads) {
  pf::SymbolLibrary lib;
  ASSERT_FALSE(lib.loadText("symbol A clip\n  rect first w=1 h=1\nend\nsound s file=one.mp3\n", "one.lib", ""));
  // A name that is already taken is no error: A and s are passed over, and B from the same text is
  // still added.
  ASSERT_FALSE(lib.loadText("symbol A clip\n  rect second w=1 h=1\nend\nsymbol B clip\nend\nsound s file=two.mp3\n",
                            "two.lib", ""));
  EXPECT_EQ(lib.clipDefinition("A")->frames[0][0].name, "first");
  EXPECT_EQ(lib.clipDefinition("A")->file, "one.lib");
  EXPECT_TRUE(lib.hasClip("B"));
  EXPECT_EQ(lib.sound("s")->file, "one.mp3");
}

TEST(LibraryParserTest, MissingFileIsAnError) {
  pf::SymbolLibrary lib;
  // There is no line to point at, so the description goes from the path straight to the reason.
  auto err = lib.loadFile("/nonexistent/nowhere.lib");
  ASSERT_TRUE(err);
  EXPECT_EQ(err->describe(), "/nonexistent/nowhere.lib: cannot read the file");
}

}  // namespace
