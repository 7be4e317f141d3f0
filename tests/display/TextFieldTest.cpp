/*
 * Checks how text is broken into lines, placed in its box and edited. Setters change the text, box
 * or format, and runs() then returns the laid-out pieces with position, width and colour, which
 * lines() joins back into rows. Expected widths are measured with the same font library the field
 * uses, so the results do not depend on the exact font. Positions include the gutter, the margin
 * kept on each side of the box.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/display/FontLibrary.h"
#include "platform/display/TextField.h"

using namespace pf;

namespace {

constexpr double kG = TextField::kGutter;

double measure(const std::string& s, double size = 20) { return FontLibrary::instance().measure(s, size, false); }

// The text of each laid-out line, top to bottom.
std::vector<std::string> lines(const TextField& t) {
  // Runs on one line share exactly the same y, so it serves as the key, and the map's order gives
  // top to bottom. A blank line has no run and does not appear in the result.
  std::map<double, std::string> byY;
  for (const auto& r : t.runs()) byY[r.y] += r.text;
  std::vector<std::string> out;
  for (auto& [y, s] : byY) out.push_back(s);
  return out;
}

std::shared_ptr<TextField> field(double boxW, bool wrap) {
  auto t = std::make_shared<TextField>();
  t->setBox(boxW, 100);
  t->setWordWrap(wrap);
  return t;
}

}  // namespace

TEST(TextField, TheCjkFontIsFound) {
  ASSERT_TRUE(FontLibrary::instance().available());
  EXPECT_NE(FontLibrary::instance().font(20, true), nullptr);
  EXPECT_GT(measure("中文"), measure("中"));
}

TEST(TextField, WrapsWhereTheLineBreakingRulesAllow) {
  struct Case {
    std::string text;
    std::string fitsOneLine;  // the widest first line that must fit
    std::vector<std::string> want;
    // Keeps neighbouring Chinese characters together: 已完成 moves to the next line whole, while
    // without the flag 已 stays behind on the first.
    bool keepChineseWords = false;
  };
  const Case cases[] = {
      {"一二三四五六七八九十甲乙", "一二三四五", {"一二三四五", "六七八九十", "甲乙"}},
      {"hello world foo", "hello world", {"hello world", "foo"}},
      {"ab abcdeabcdeab", "abcde", {"ab", "abcde", "abcde", "ab"}},  // an over-long word breaks where it must
      {"你好，世界", "你好，", {"你好，", "世界"}},                    // the comma stays with its character
      {"（万能牌）可以", "（万能牌", {"（万能", "牌）可以"}},           // so does a closing bracket
      {"奖励:50金币", "奖励:5", {"奖", "励:50", "金币"}},              // and a colon with its word and number
      {"一二\n\n三", "一二三四五", {"一二", "三"}},                    // the empty line is still a line
      {"1.初出茅庐 进度:10/10已完成", "1.初出茅庐 进度:10/10已", {"1.初出茅庐 进度:10/10已", "完成"}},
      {"1.初出茅庐 进度:10/10已完成", "1.初出茅庐 进度:10/10已", {"1.初出茅庐 进度:10/10", "已完成"}, true},
      {"一二三四五六七", "一二三", {"一二三", "四五六", "七"}, true},  // a word longer than the line still breaks
  };
  for (const auto& c : cases) {
    // Room for exactly the given text: its width, a gutter on each side and one unit to spare, so
    // that rounding cannot push the last character down.
    auto t = field(measure(c.fitsOneLine) + 2 * kG + 1, true);
    t->setKeepChineseWords(c.keepChineseWords);
    t->setText(c.text);
    EXPECT_EQ(lines(*t), c.want) << c.text;
    for (const auto& r : t->runs()) EXPECT_LE(r.x + r.width, t->boxWidth() - kG + 1e-6) << c.text;
  }
  auto t = field(measure("一二") + 2 * kG + 1, true);
  t->setText("一二\n\n三");
  double lh = t->lineHeight();
  // The blank line counts towards the height, and leading is added only between lines: three
  // lines, two gaps.
  EXPECT_NEAR(t->textHeight(), 3 * lh + 2 * t->format().leading, 1e-9);
  EXPECT_NEAR(t->runs().back().y, kG + 2 * (lh + t->format().leading), 1e-9);
  // Without wrapping only breaks make lines; a single-line field ignores them.
  auto n = field(10, false);
  n->setText("一二三四五六\n七");
  EXPECT_EQ(lines(*n), (std::vector<std::string>{"一二三四五六", "七"}));
  // Written directly to a field after the text was laid out, so the next runs() has to take it
  // into account without another setText.
  n->multiline = false;
  EXPECT_EQ(lines(*n), (std::vector<std::string>{"一二三四五六七"}));
}

TEST(TextField, AlignsEachLineInsideTheBox) {
  double w = measure("中文");
  const std::pair<TextAlign, double> cases[] = {
      {TextAlign::Left, kG}, {TextAlign::Center, kG + (200 - w) / 2}, {TextAlign::Right, kG + 200 - w}};
  // The box leaves 200 between the gutters. Center splits the free 200 - w evenly and Right puts
  // all of it in front.
  for (auto [align, x] : cases) {
    auto t = field(200 + 2 * kG, false);
    TextFormat f;
    f.align = align;
    t->setFormat(f);
    t->setHtmlText("中<font color='#FF0000'>文</font>");
    ASSERT_EQ(t->runs().size(), 2u);
    EXPECT_NEAR(t->runs()[0].x, x, 1e-6);
    EXPECT_EQ(t->runs()[1].color, 0xFF0000u);
    // The colour change splits the line into two runs, but they are aligned as one: the second
    // starts where the first ends.
    EXPECT_NEAR(t->runs()[1].x, x + t->runs()[0].width, 1e-6);
  }
}

TEST(TextField, AutoSizeFitsTheBoxKeepingTheChosenEdge) {
  const std::pair<AutoSize, double> cases[] = {{AutoSize::Left, 0}, {AutoSize::Center, 0.5}, {AutoSize::Right, 1}};
  for (auto [mode, shift] : cases) {
    auto t = field(300, false);
    t->x = 100;
    t->setAutoSize(mode);
    t->setText("金币不足");
    double w = measure("金币不足") + 2 * kG;
    EXPECT_NEAR(t->boxWidth(), w, 1e-6);
    EXPECT_NEAR(t->boxHeight(), t->textHeight() + 2 * kG, 1e-6);
    // shift is the share of the width change taken from x. If w were 84, Right would move x to 316
    // and keep the right edge at 400, while Center would give 208 and keep the middle at 250.
    EXPECT_NEAR(t->x, 100 - (w - 300) * shift, 1e-6);
    EXPECT_NEAR(t->runs()[0].x, kG, 1e-6);
  }
  // With wrapping the width stays and only the height follows the text.
  auto t = field(measure("一二三") + 2 * kG + 1, true);
  double w = t->boxWidth();
  t->setAutoSize(AutoSize::Left);
  t->setText("一二三四五六七");
  EXPECT_EQ(lines(*t).size(), 3u);
  EXPECT_DOUBLE_EQ(t->boxWidth(), w);
  EXPECT_NEAR(t->boxHeight(), t->textHeight() + 2 * kG, 1e-6);
  EXPECT_NEAR(t->height(), t->boxHeight(), 1e-9);
}

TEST(TextField, SizeSettersResizeTheBoxAndEmptyTextMeasuresNothing) {
  auto t = field(100, false);
  t->setWidth(250);
  t->setHeight(40);
  EXPECT_DOUBLE_EQ(t->boxWidth(), 250);
  // A text field takes a new width as its box size and leaves its scale alone, so the letters are
  // not stretched.
  EXPECT_DOUBLE_EQ(t->scaleX, 1);
  EXPECT_DOUBLE_EQ(t->width(), 250);
  EXPECT_EQ(t->textHeight(), 0);
  EXPECT_TRUE(t->runs().empty());
  t->setText("a<b>&");
  EXPECT_EQ(t->text(), "a<b>&");
  // Plain text is escaped on its way out as markup, so that parsing it again would show the same
  // characters.
  EXPECT_EQ(t->htmlText(), "a&lt;b&gt;&amp;");
  EXPECT_EQ(lines(*t), (std::vector<std::string>{"a<b>&"}));
}

TEST(TextField, InputEditsWholeCharactersWithinTheLimit) {
  TextField t;
  t.input = true;
  t.maxChars = 4;
  t.insertText("ab");
  // The byte FF cannot occur in UTF-8, so it is dropped without using up one of the four
  // characters.
  t.insertText("\xE4\xB8\xAD\xFF");  // 中 and a stray byte, dropped
  t.insertText("文字");
  EXPECT_EQ(t.text(), "ab中文");
  t.backspace();
  EXPECT_EQ(t.text(), "ab中");
  t.backspace();
  t.backspace();
  t.backspace();
  // Three characters were left before these four calls; the last one meets an empty text and must
  // do nothing.
  t.backspace();
  EXPECT_EQ(t.text(), "");
  t.multiline = false;
  // A limit of 0 means no limit. The single-line field drops the break and keeps both letters.
  t.maxChars = 0;
  t.insertText("x\ny");
  EXPECT_EQ(t.text(), "xy");
  Rect caret = t.caretRect();
  EXPECT_NEAR(caret.x, kG + t.textWidth(), 1e-6);
}
