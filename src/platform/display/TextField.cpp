#include "platform/display/TextField.h"

#include <algorithm>

#include "platform/display/FontLibrary.h"
#include "platform/display/Stage.h"
#include "platform/display/Utf8.h"

namespace pf {

namespace {

struct Piece {
  std::string text;
  std::uint32_t color;
};

// The smallest piece of text a line may not be broken inside.
struct Token {
  std::vector<Piece> pieces;
  double width = 0;
  bool space = false;
  bool word = false;  // a run of Latin letters, broken by character only when it cannot fit
};

bool isCjk(std::uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Punctuation that never starts a line: it stays with the character before it.
bool noBreakBefore(std::uint32_t cp) {
  static constexpr std::uint32_t kList[] = {0xFF0C, 0x3002, 0xFF01, 0xFF1F, 0xFF1B, 0xFF1A, 0x3001, 0xFF09,
                                            0x300B, 0x300D, 0x300F, 0x201D, 0x2019, 0x3011, 0x2026};
  return std::find(std::begin(kList), std::end(kList), cp) != std::end(kList);
}

void addPiece(Token& t, std::string_view text, std::uint32_t color) {
  if (!t.pieces.empty() && t.pieces.back().color == color) t.pieces.back().text.append(text);
  else t.pieces.push_back({std::string(text), color});
}

struct Char {
  std::string text;
  std::uint32_t cp;
  std::uint32_t color;
};

std::vector<Token> tokenize(const std::vector<Char>& chars, FontLibrary& fonts, const TextFormat& f) {
  std::vector<Token> out;
  for (const auto& c : chars) {
    bool space = c.cp == ' ' || c.cp == '\t';
    bool cjk = isCjk(c.cp);
    if (!out.empty() && noBreakBefore(c.cp)) {
      addPiece(out.back(), c.text, c.color);
      continue;
    }
    bool joinWord = !space && !cjk && !out.empty() && out.back().word;
    bool joinSpace = space && !out.empty() && out.back().space;
    if (!joinWord && !joinSpace) {
      out.emplace_back();
      out.back().space = space;
      out.back().word = !space && !cjk;
    }
    addPiece(out.back(), c.text, c.color);
  }
  for (auto& t : out)
    for (auto& p : t.pieces) t.width += fonts.measure(p.text, f.size, f.bold);
  return out;
}

// One token per character: a word too long for the line breaks where it must.
std::vector<Token> splitWord(const Token& w, FontLibrary& fonts, const TextFormat& f) {
  std::vector<Token> out;
  for (const auto& p : w.pieces) {
    for (std::size_t i = 0; i < p.text.size();) {
      auto d = utf8::decode(p.text, i);
      Token t;
      t.pieces.push_back({p.text.substr(i, d.len), p.color});
      t.width = fonts.measure(t.pieces.back().text, f.size, f.bold);
      out.push_back(std::move(t));
      i += d.len;
    }
  }
  return out;
}

using Line = std::vector<Token>;

void wrapLine(const std::vector<Token>& tokens, bool wrap, double avail, FontLibrary& fonts, const TextFormat& f,
              std::vector<Line>& lines) {
  Line cur;
  double curW = 0;
  bool continued = false;
  auto finish = [&] {
    while (!cur.empty() && cur.back().space) cur.pop_back();
    lines.push_back(std::move(cur));
    cur.clear();
    curW = 0;
    continued = true;
  };
  auto place = [&](const Token& t) {
    if (t.space) {
      if (cur.empty() && continued) return;  // no spaces at the start of a wrapped line
      cur.push_back(t);
      curW += t.width;
      return;
    }
    if (wrap && !cur.empty() && curW + t.width > avail) finish();
    cur.push_back(t);
    curW += t.width;
  };
  for (const auto& t : tokens) {
    if (wrap && t.word && t.width > avail) {
      if (!cur.empty() && curW + t.width > avail) finish();
      for (const auto& part : splitWord(t, fonts, f)) place(part);
    } else {
      place(t);
    }
  }
  lines.push_back(std::move(cur));
}

}  // namespace

TextField::TextField() = default;
TextField::~TextField() = default;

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
    std::size_t room = have >= static_cast<std::size_t>(maxChars) ? 0 : static_cast<std::size_t>(maxChars) - have;
    std::size_t i = 0;
    for (std::size_t n = 0; i < add.size() && n < room; ++n) i += utf8::decode(add, i).len;
    add.resize(i);
  }
  if (add.empty()) return;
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
  double grow = (w - boxW_) * scaleX;
  if (autoSize_ == AutoSize::Center) x -= grow / 2;
  else if (autoSize_ == AutoSize::Right) x -= grow;
  if (w != boxW_ || h != boxH_) {
    boxW_ = w;
    boxH_ = h;
    dirty_ = true;  // alignment inside the box moves with its width
  }
}

void TextField::ensureLayout() const {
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
        if (multiline) paragraphs.emplace_back();
      } else {
        paragraphs.back().push_back({s.text.substr(i, d.len), d.cp, s.color});
      }
      i += d.len;
    }
  }
  bool empty = spans.empty();

  double avail = std::max(0.0, boxW_ - 2 * kGutter);
  std::vector<Line> lines;
  if (!empty)
    for (const auto& p : paragraphs) wrapLine(tokenize(p, fonts, f), wordWrap_, avail, fonts, f, lines);

  double lh = fonts.lineHeight(f.size, f.bold);
  runs_.clear();
  textW_ = 0;
  std::vector<double> widths;
  std::vector<std::vector<TextRun>> lineRuns;
  for (const auto& line : lines) {
    std::vector<TextRun> rs;
    for (const auto& tok : line)
      for (const auto& p : tok.pieces) {
        if (!rs.empty() && rs.back().color == p.color) rs.back().text += p.text;
        else rs.push_back({p.text, p.color});
      }
    double w = 0;
    for (auto& r : rs) {
      r.width = fonts.measure(r.text, f.size, f.bold);
      w += r.width;
    }
    widths.push_back(w);
    textW_ = std::max(textW_, w);
    lineRuns.push_back(std::move(rs));
  }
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

void TextField::setWidth(double w) { setBox(scaleX != 0 ? w / std::abs(scaleX) : w, boxH_); }
void TextField::setHeight(double h) { setBox(boxW_, scaleY != 0 ? h / std::abs(scaleY) : h); }

Rect TextField::contentBounds() const { return {0, 0, boxW_, boxH_}; }

}  // namespace pf
