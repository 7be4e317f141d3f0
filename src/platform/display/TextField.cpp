/*
 * Turns a field's plain text or markup into placed runs of one colour each, and edits that text
 * for keyboard input. Each setter stores its value and ends in changed(), which marks the layout
 * stale and, with autosize on, lays out at once to refit the box. Otherwise the work waits until a
 * getter reaches ensureLayout(). relayout() cuts the text into paragraphs, wraps them into lines
 * and places the runs, leaving the results in mutable members that the const getters return.
 */
#include "platform/display/TextField.h"

#include <algorithm>

#include "platform/display/FontLibrary.h"
#include "platform/display/LineBreaker.h"
#include "platform/display/Stage.h"
#include "platform/display/Utf8.h"

namespace pf {

namespace {

struct Piece {
  std::string text;
  std::uint32_t color;
};

struct Char {
  std::string text;
  std::uint32_t cp;
  std::uint32_t color;
};

using Line = std::vector<Char>;

// Only the ASCII space and tab count; other Unicode spaces are kept at wrapped line ends like
// letters.
bool isSpace(const Char& c) { return c.cp == ' ' || c.cp == '\t'; }

// Neighbouring characters of one colour measure together, as they are drawn.
std::vector<Piece> piecesOf(const Line& chars) {
  std::vector<Piece> out;
  for (const auto& c : chars) {
    if (!out.empty() && out.back().color == c.color) out.back().text += c.text;
    else out.push_back({c.text, c.color});
  }
  return out;
}

double widthOf(const Line& chars, FontLibrary& fonts, const TextFormat& f) {
  double w = 0;
  for (const auto& p : piecesOf(chars)) w += fonts.measure(p.text, f.size, f.bold);
  return w;
}

// The paragraph cut after every place where a line may end: the pieces a line is never broken
// inside, unless one is longer than the whole line.
std::vector<Line> segments(const Line& chars, bool keepChineseWords) {
  std::vector<std::uint32_t> cps;
  cps.reserve(chars.size());
  for (const auto& c : chars) cps.push_back(c.cp);
  const std::vector<bool> breakAfter = LineBreaker::breaks(cps, keepChineseWords);
  std::vector<Line> out(1);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    out.back().push_back(chars[i]);
    if (breakAfter[i]) out.emplace_back();
  }
  // A break reported after the last character opens an empty piece, dropped here. An empty
  // paragraph yields no pieces at all.
  if (out.back().empty()) out.pop_back();
  return out;
}

// Fills lines greedily and appends at least one line even for an empty paragraph, so blank lines
// keep their height.
void wrapLine(const Line& chars, bool wrap, bool keepChineseWords, double avail, FontLibrary& fonts,
              const TextFormat& f, std::vector<Line>& lines) {
  if (!wrap) {
    lines.push_back(chars);
    return;
  }
  Line cur;
  double curW = 0;
  bool continued = false;
  auto finish = [&] {
    // Spaces at the end of a wrapped line hang past it unseen.
    while (!cur.empty() && isSpace(cur.back())) cur.pop_back();
    lines.push_back(std::move(cur));
    cur.clear();
    curW = 0;
    continued = true;
  };
  // One character at a time: a piece longer than the line breaks where it must.
  auto placeChar = [&](const Char& c) {
    const double w = widthOf({c}, fonts, f);
    if (isSpace(c)) {
      // Spaces that open the paragraph itself stay as indentation, since continued is still false
      // there.
      if (cur.empty() && continued) return;  // no spaces at the start of a wrapped line
    } else if (!cur.empty() && curW + w > avail) {
      finish();
    }
    // A character wider than avail still lands on an empty line, so every call makes progress.
    cur.push_back(c);
    curW += w;
  };
  for (const Line& seg : segments(chars, keepChineseWords)) {
    Line visible = seg;
    while (!visible.empty() && isSpace(visible.back())) visible.pop_back();
    // The fit ignores trailing spaces, but curW counts them. With avail 100 and curW 60, a word of
    // 40 plus a space of 5 still fits; curW becomes 105 and the next word starts a new line.
    const double w = widthOf(visible, fonts, f);
    if (w > avail) {
      if (!cur.empty()) finish();
      for (const auto& c : seg) placeChar(c);
      continue;
    }
    if (!cur.empty() && curW + w > avail) finish();
    cur.insert(cur.end(), seg.begin(), seg.end());
    curW += widthOf(seg, fonts, f);
  }
  // The paragraph's last line keeps its trailing spaces, so a space just typed moves the caret.
  lines.push_back(std::move(cur));
}

}  // namespace

TextField::TextField() = default;
TextField::~TextField() = default;

// Layout reads plain_ here; the escaped copy only keeps htmlText() valid markup for the same text.
void TextField::setText(const std::string& plain) {
  plain_ = plain;
  std::string esc;
  for (char c : plain) {
    switch (c) {
      case '<': esc += "&lt;"; break;
      case '>': esc += "&gt;"; break;
      case '&': esc += "&amp;"; break;
      case '"': esc += "&quot;"; break;
      default: esc += c;
    }
  }
  html_ = esc;
  isHtml_ = false;
  changed();
}

void TextField::setHtmlText(const std::string& html) {
  html_ = html;
  plain_ = htmlToPlain(html);
  isHtml_ = true;
  changed();
}

void TextField::setFormat(const TextFormat& f) {
  format_ = f;
  changed();
}

void TextField::setBox(double w, double h) {
  boxW_ = std::max(0.0, w);
  boxH_ = std::max(0.0, h);
  changed();
}

void TextField::setWordWrap(bool on) {
  wordWrap_ = on;
  changed();
}

void TextField::setKeepChineseWords(bool on) {
  keepChineseWords_ = on;
  changed();
}

void TextField::setAutoSize(AutoSize a) {
  autoSize_ = a;
  changed();
}

bool TextField::focused() const {
  Stage* s = stage();
  return s && s->focus() == this;
}

void TextField::insertText(const std::string& utf8) {
  std::string add = utf8::sanitize(utf8);
  if (!multiline) std::erase_if(add, [](char c) { return c == '\n' || c == '\r'; });
  if (maxChars > 0) {
    std::size_t have = utf8::length(plain_);
    // setText() does not apply maxChars, so the text may already be over the limit; the comparison
    // keeps the unsigned subtraction from wrapping. With a limit of 5 and 3 characters present,
    // room is 2, and i stops at the byte after the second new character, never inside one.
    std::size_t room = have >= static_cast<std::size_t>(maxChars) ? 0 : static_cast<std::size_t>(maxChars) - have;
    std::size_t i = 0;
    for (std::size_t n = 0; i < add.size() && n < room; ++n) i += utf8::decode(add, i).len;
    add.resize(i);
  }
  if (add.empty()) return;
  // Editing goes through setText(), so a field that held markup becomes plain text and loses its
  // colours.
  setText(plain_ + add);
}

void TextField::backspace() {
  if (plain_.empty()) return;
  setText(plain_.substr(0, utf8::lastStart(plain_)));
}

void TextField::changed() {
  dirty_ = true;
  touch();
  if (autoSize_ == AutoSize::None) return;
  relayout();
  double w = wordWrap_ ? boxW_ : textW_ + 2 * kGutter;
  double h = textH_ + 2 * kGutter;
  // x is in the parent's space, so the box's growth is scaled first. A centred box of 100 around
  // text 60 wide shrinks to 64: grow is -36 at scale 1 and x moves right by 18. With word wrap the
  // width stays, so x does too.
  double grow = (w - boxW_) * scaleX;
  if (autoSize_ == AutoSize::Center) x -= grow / 2;
  else if (autoSize_ == AutoSize::Right) x -= grow;
  if (w != boxW_ || h != boxH_) {
    boxW_ = w;
    boxH_ = h;
    dirty_ = true;  // alignment inside the box moves with its width
  }
}

void TextField::digestContent(Digest& d) const {
  d.add(std::uint64_t{0x7E}).add(multiline).add(background).add(backgroundColor).add(input).add(input && focused());
}

void TextField::ensureLayout() const {
  // multiline is a public field set without changed(), so its value at the last layout is compared
  // instead.
  if (dirty_ || laidMultiline_ != multiline) relayout();
}

void TextField::relayout() const {
  FontLibrary& fonts = FontLibrary::instance();
  const TextFormat& f = format_;
  std::vector<TextSpan> spans;
  if (isHtml_) {
    spans = parseHtmlText(html_, f.color);
  } else {
    // Plain text breaks lines the same way markup does.
    std::string t;
    for (std::size_t i = 0; i < plain_.size(); ++i) {
      if (plain_[i] == '\r') {
        // CR LF counts as one break: "a\r\nb" gives two lines, not three.
        t += '\n';
        if (i + 1 < plain_.size() && plain_[i + 1] == '\n') ++i;
      } else {
        t += plain_[i];
      }
    }
    if (!t.empty()) spans.push_back({t, f.color});
  }

  std::vector<std::vector<Char>> paragraphs(1);
  for (const auto& s : spans) {
    for (std::size_t i = 0; i < s.text.size();) {
      auto d = utf8::decode(s.text, i);
      if (d.cp == '\n') {
        // A final break leaves an empty paragraph, which becomes the blank line the caret stands
        // on. In a single-line field the break just vanishes: "a\nb" reads "ab".
        if (multiline) paragraphs.emplace_back();
      } else {
        paragraphs.back().push_back({s.text.substr(i, d.len), d.cp, s.color});
      }
      i += d.len;
    }
  }
  // Without this test the one initial paragraph would give empty text a line, and textHeight()
  // would not be 0.
  bool empty = spans.empty();

  double avail = std::max(0.0, boxW_ - 2 * kGutter);
  std::vector<Line> lines;
  if (!empty)
    for (const auto& p : paragraphs) wrapLine(p, wordWrap_, keepChineseWords_, avail, fonts, f, lines);

  double lh = fonts.lineHeight(f.size, f.bold);
  runs_.clear();
  textW_ = 0;
  std::vector<double> widths;
  std::vector<std::vector<TextRun>> lineRuns;
  for (const auto& line : lines) {
    std::vector<TextRun> rs;
    for (auto& p : piecesOf(line)) rs.push_back({std::move(p.text), p.color});
    double w = 0;
    for (auto& r : rs) {
      r.width = fonts.measure(r.text, f.size, f.bold);
      w += r.width;
    }
    widths.push_back(w);
    textW_ = std::max(textW_, w);
    lineRuns.push_back(std::move(rs));
  }
  // For avail 96 and a line of 60, the offset is 18 centred and 36 right-aligned. A line wider
  // than avail gets a negative offset and sticks out on the left.
  auto offset = [&](double w) {
    switch (f.align) {
      case TextAlign::Center: return (avail - w) / 2;
      case TextAlign::Right: return avail - w;
      case TextAlign::Left: break;
    }
    return 0.0;
  };
  double y = kGutter;
  for (std::size_t i = 0; i < lineRuns.size(); ++i) {
    double xx = kGutter + offset(widths[i]);
    for (auto& r : lineRuns[i]) {
      r.x = xx;
      r.y = y;
      xx += r.width;
      runs_.push_back(std::move(r));
    }
    if (i + 1 == lineRuns.size()) caret_ = {xx, y, 1, lh};
    y += lh + f.leading;
  }
  if (lineRuns.empty()) caret_ = {kGutter + offset(0), kGutter, 1, lh};
  std::size_t n = lines.size();
  // Leading goes between lines only: 3 lines of 24 with leading 2 make 76. The zero case keeps n -
  // 1 from wrapping.
  textH_ = n == 0 ? 0 : static_cast<double>(n) * lh + static_cast<double>(n - 1) * f.leading;
  laidMultiline_ = multiline;
  dirty_ = false;
}

double TextField::textWidth() const {
  ensureLayout();
  return textW_;
}

double TextField::textHeight() const {
  ensureLayout();
  return textH_;
}

const std::vector<TextRun>& TextField::runs() const {
  ensureLayout();
  return runs_;
}

double TextField::lineHeight() const { return FontLibrary::instance().lineHeight(format_.size, format_.bold); }

Rect TextField::caretRect() const {
  ensureLayout();
  return caret_;
}

double TextField::width() const { return DisplayObject::width(); }
double TextField::height() const { return DisplayObject::height(); }

// Resizes the box, not the scale, so glyphs are not stretched: 200 at scaleX 2 gives a box of 100.
// The absolute value keeps a mirrored field's box positive, and a zero scale takes w as it is.
void TextField::setWidth(double w) { setBox(scaleX != 0 ? w / std::abs(scaleX) : w, boxH_); }
void TextField::setHeight(double h) { setBox(boxW_, scaleY != 0 ? h / std::abs(scaleY) : h); }

Rect TextField::contentBounds() const { return {0, 0, boxW_, boxH_}; }

Rect TextField::drawingBounds() const {
  Rect r = contentBounds().united(caretRect());
  const double line = lineHeight();
  for (const auto& run : runs()) r = r.united({run.x, run.y, run.width, line});
  // A quarter of the font size, at least 2: size 20 gives 5 on each side.
  const double overhang = std::max(2.0, format_.size / 4);
  return {r.x - overhang, r.y - overhang, r.w + 2 * overhang, r.h + 2 * overhang};
}

}  // namespace pf
