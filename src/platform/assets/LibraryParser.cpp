/*
 * Turns the text of a symbol library into clip definitions and sound symbols, or into one error
 * that names the file, the line and the open symbol. parse() cuts the text into lines, parseLine()
 * cuts a line into words of key and value, and the words go to parseInClip() while a symbol is
 * open and to parseTopLevel() otherwise; child lines end in parseChild(). The open symbol and the
 * word buffer are carried from line to line. The first mistake ends the parse: fail() throws,
 * parse() catches, and the clips and sounds gathered so far are dropped.
 */
#include "platform/assets/LibraryParser.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "platform/base/Decimal.h"

namespace pf {

// Carries just what the failing line knows; parse() adds the file and the symbol name when it
// builds the LibraryError.
struct LibraryParser::Failure {
  int line;
  std::string message;
};

// Exists from a `symbol` line to its `end`. Its definition holds at least one frame throughout,
// and until `frames N` pads the list the last one is the frame being filled.
struct LibraryParser::OpenClip {
  std::shared_ptr<ClipDefinition> def;
  int line = 0;             // of its `symbol` line
  bool frameIsSame = false;  // the current frame copies the one before
  bool padded = false;       // `frames N` has been read
};

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Infinity and NaN are refused here, which the range check in parseChild() relies on: a NaN
// compares false with the limit and would pass it.
std::optional<double> toNumber(const std::string& s) {
  const auto v = Decimal::parse(s);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

// The whole string must be the number: "12" gives 12, while "12px", "+12", an empty string and a
// value too large for int give nothing.
std::optional<int> toInt(const std::string& s) {
  int v = 0;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  if (ec != std::errc() || p != end) return std::nullopt;
  return v;
}

// Takes exactly `#` and six hex digits, so "#FF8000" gives 0xFF8000. The end check refuses a
// string whose digits stop early, such as "#12345G".
std::optional<std::uint32_t> toColor(const std::string& s) {
  if (s.size() != 7 || s[0] != '#') return std::nullopt;
  std::uint32_t v = 0;
  auto [p, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), v, 16);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<ChildSpec::Kind> toKind(const std::string& s) {
  if (s == "clip") return ChildSpec::Kind::Clip;
  if (s == "bitmap") return ChildSpec::Kind::Bitmap;
  if (s == "rect") return ChildSpec::Kind::Rect;
  if (s == "text") return ChildSpec::Kind::Text;
  if (s == "input") return ChildSpec::Kind::Input;
  return std::nullopt;
}

}  // namespace

LibraryParser::LibraryParser(std::string fileName, std::string baseDir)
    : fileName_(std::move(fileName)), baseDir_(std::move(baseDir)) {}

// Does not return. Callers count on that: they use an optional or index a word right after the
// check that would have failed.
void LibraryParser::fail(int lineNo, const std::string& message) const { throw Failure{lineNo, message}; }

// With the base folder "/app/lib", "../img/a.png" becomes "/app/img/a.png". The disk is not
// consulted, so a missing file goes unnoticed here.
std::string LibraryParser::resolve(const std::string& path) const {
  std::filesystem::path p(path);
  if (p.is_absolute() || baseDir_.empty()) return p.lexically_normal().string();
  // Joined and tidied as text: the folder may be reached through a symbolic link, and `..`
  // must step back along the path as written, not along the link's target.
  return (std::filesystem::path(baseDir_) / p).lexically_normal().string();
}

// Can be called again on the same parser, since each call drops the results of the one before. No
// value means success.
std::optional<LibraryError> LibraryParser::parse(std::string_view text) {
  clips_.clear();
  sounds_.clear();
  open_.reset();
  // A UTF-8 byte order mark would otherwise become part of the first word and make its line
  // unknown.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  try {
    int lineNo = 0;
    while (!text.empty() || lineNo == 0) {
      ++lineNo;
      // Lines are cut before quotes are looked at, so a quoted value cannot run over a line end;
      // it gets a newline by writing \n.
      std::size_t nl = text.find('\n');
      std::string_view line = text.substr(0, nl);
      // The last line needs its own case: npos + 1 wraps to 0, which would hand back the same text
      // forever.
      text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
      if (line.ends_with('\r')) line.remove_suffix(1);
      parseLine(line, lineNo);
    }
    // Reported at the `symbol` line, as the end of the text would not show which symbol was left
    // open.
    if (open_) fail(open_->line, "the symbol has no `end`");
  } catch (const Failure& f) {
    // Built before open_ is reset, because the symbol name comes from it. The name is empty when
    // the mistake lies outside a symbol.
    LibraryError e{fileName_, f.line, open_ ? open_->def->name : std::string(), f.message};
    clips_.clear();
    sounds_.clear();
    open_.reset();
    return e;
  }
  return std::nullopt;
}

void LibraryParser::parseLine(std::string_view line, int lineNo) {
  // The words live on between lines so that their strings keep their memory: a level layout
  // has thousands of child lines.
  std::size_t count = 0;
  // Splits the line at blanks outside quotes: `text _ x=5 text="a b"` gives the keys text, _, x
  // and text, of which the last two have the values `5` and `a b`.
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && isBlank(line[i])) ++i;
    if (i >= line.size()) break;
    // Only a `#` that starts the line's first word makes a comment, so `color=#FFFFFF` keeps its
    // value.
    if (count == 0 && line[i] == '#') return;  // a comment line
    // The buffer may move when it grows, so the reference is taken after this. A reused slot still
    // holds an earlier line's word, hence the clearing below.
    if (words_.size() == count) words_.emplace_back();
    Word& w = words_[count++];
    w.key.clear();
    w.value.clear();
    w.hasValue = false;
    std::string* into = &w.key;
    // A word can be made of several pieces, quoted and plain: `a="b c"d` has the value `b cd`. The
    // first unquoted `=` switches from key to value and later ones are ordinary characters, so
    // `a=b=c` has the value `b=c`.
    while (i < line.size() && !isBlank(line[i])) {
      // Plain characters up to the next blank, `=` or quote go over in one piece.
      std::size_t run = i;
      while (run < line.size() && !isBlank(line[run]) && line[run] != '"' && (line[run] != '=' || w.hasValue)) ++run;
      into->append(line.data() + i, run - i);
      i = run;
      if (i >= line.size() || isBlank(line[i])) break;
      if (line[i] == '=') {
        w.hasValue = true;
        into = &w.value;
        ++i;
        continue;
      }
      ++i;  // the opening quote
      bool closed = false;
      while (i < line.size()) {
        char q = line[i++];
        if (q == '"') {
          closed = true;
          break;
        }
        if (q != '\\') {
          into->push_back(q);
          continue;
        }
        // A backslash that ends the line leaves the quote open and is reported as such below.
        if (i >= line.size()) break;
        char esc = line[i++];
        switch (esc) {
          case '"': into->push_back('"'); break;
          case '\\': into->push_back('\\'); break;
          case 'n': into->push_back('\n'); break;
          case 'r': into->push_back('\r'); break;
          default: fail(lineNo, std::string("unknown escape \\") + esc + " in a quoted value");
        }
      }
      if (!closed) fail(lineNo, "unterminated quote");
    }
  }
  if (count == 0) return;
  // Made once the buffer has stopped growing, and limited to `count`, because a longer line before
  // may have left further words behind.
  std::span<Word> words(words_.data(), count);
  if (open_) parseInClip(words, lineNo);
  else parseTopLevel(words, lineNo);
}

// Handles lines outside symbols, where only `symbol` and `sound` may start one. Names already used
// are not looked for, so two sounds of one name are both kept.
void LibraryParser::parseTopLevel(std::span<Word> words, int lineNo) {
  const std::string& head = words[0].key;
  if (words[0].hasValue) fail(lineNo, "unknown line");
  if (head == "symbol") {
    if (words.size() < 2 || words[1].hasValue || words[1].key.empty()) fail(lineNo, "`symbol` needs a name");
    if (words.size() < 3 || words[2].hasValue || words[2].key != "clip")
      fail(lineNo, "symbol " + words[1].key + ": the only symbol kind is `clip`");
    if (words.size() > 3) fail(lineNo, "unexpected `" + words[3].key + "` after `symbol NAME clip`");
    // Opened only after every check on the line, so a faulty `symbol` line is reported without a
    // symbol name.
    open_ = std::make_shared<OpenClip>();
    open_->def = std::make_shared<ClipDefinition>();
    open_->def->name = words[1].key;
    open_->def->file = fileName_;
    // Frame 1 exists without a `frame` line; the first `frame` in a symbol therefore starts frame
    // 2.
    open_->def->frames.emplace_back();
    open_->line = lineNo;
    return;
  }
  if (head == "sound") {
    if (words.size() < 2 || words[1].hasValue || words[1].key.empty()) fail(lineNo, "`sound` needs a name");
    SoundSymbol s{words[1].key, {}};
    for (std::size_t k = 2; k < words.size(); ++k) {
      if (words[k].key != "file" || !words[k].hasValue)
        fail(lineNo, "sound " + s.name + ": unknown key `" + words[k].key + "`");
      // A filled `file` doubles as the mark that the key was given, which is why an empty value is
      // refused before it is stored.
      if (!s.file.empty()) fail(lineNo, "sound " + s.name + ": `file` given twice");
      if (words[k].value.empty()) fail(lineNo, "sound " + s.name + ": empty `file`");
      s.file = resolve(words[k].value);
    }
    if (s.file.empty()) fail(lineNo, "sound " + s.name + ": missing `file`");
    sounds_.push_back(std::move(s));
    return;
  }
  if (head == "end") fail(lineNo, "`end` without a symbol");
  fail(lineNo, "unknown line `" + head + "`");
}

// Finishes the last frame before the list changes. The copy for `same` is made here, from a frame
// that is itself finished, so several `same` frames in a row all repeat the same children. `same`
// is refused in frame 1, so there is a frame to copy from.
void LibraryParser::closeFrame() {
  auto& frames = open_->def->frames;
  if (open_->frameIsSame) frames.back() = frames[frames.size() - 2];
  open_->frameIsSame = false;
}

// Handles the lines between `symbol` and `end`. A head that is no keyword is taken as a child kind
// and left to parseChild() to accept or refuse.
void LibraryParser::parseInClip(std::span<Word> words, int lineNo) {
  const std::string& head = words[0].key;
  auto& frames = open_->def->frames;
  auto bare = [&](const char* what) {
    if (words.size() > 1) fail(lineNo, std::string("unexpected `") + words[1].key + "` after `" + what + "`");
  };
  if (words[0].hasValue) fail(lineNo, "unknown line");
  // Children or frames added after the padding would land behind the empty frames. Blank and
  // comment lines are still fine, as they do not get this far.
  if (open_->padded && head != "end") fail(lineNo, "`frames` must be the last line before `end`");

  if (head == "end") {
    bare("end");
    closeFrame();
    clips_.push_back(std::move(open_->def));
    // Must follow at once: the definition has been moved out, and parse() reads its name through
    // open_ if a later line fails.
    open_.reset();
  } else if (head == "frame") {
    bare("frame");
    if (frames.size() >= static_cast<std::size_t>(kMaxFrames))
      fail(lineNo, "more than " + std::to_string(kMaxFrames) + " frames");
    closeFrame();
    // Read before the new frame is added, while back() is still the frame just closed.
    std::size_t before = frames.back().size();
    frames.emplace_back();
    frames.back().reserve(before);  // frames of one clip tend to hold alike numbers of children
  } else if (head == "same") {
    bare("same");
    if (frames.size() < 2) fail(lineNo, "`same` in frame 1: there is no frame before it");
    if (open_->frameIsSame || !frames.back().empty()) fail(lineNo, "`same` must be the only line of its frame");
    // Only noted for now; the frame stays empty until closeFrame(), and a child line that follows
    // is refused.
    open_->frameIsSame = true;
  } else if (head == "frames") {
    std::optional<int> n = words.size() == 2 && !words[1].hasValue ? toInt(words[1].key) : std::nullopt;
    if (!n || *n < 1) fail(lineNo, "`frames` needs a whole number of frames");
    if (*n > kMaxFrames) fail(lineNo, "`frames " + std::to_string(*n) + "`: at most " + std::to_string(kMaxFrames));
    // Must come before the resize, after which the last frame would be a padding one and a pending
    // `same` would fill the wrong place.
    closeFrame();
    if (static_cast<std::size_t>(*n) < frames.size())
      fail(lineNo, "`frames " + std::to_string(*n) + "` but " + std::to_string(frames.size()) + " frames are listed");
    // The added frames are empty: with 2 frames listed, `frames 5` adds three without children.
    // The check above keeps listed frames from being cut off.
    frames.resize(static_cast<std::size_t>(*n));
    open_->padded = true;
  } else if (head == "symbol") {
    fail(lineNo, "a new symbol starts before this one's `end`");
  } else if (head == "sound") {
    fail(lineNo, "a sound inside a clip; sounds stand on their own line outside symbols");
  } else {
    if (open_->frameIsSame) fail(lineNo, "`same` must be the only line of its frame");
    // The child is filled in place. If its line fails, parse() throws the whole symbol away, so a
    // half-filled child is not seen outside.
    parseChild(frames.back().emplace_back(), words, lineNo);
  }
}

// Fills one child from `KIND NAME key=value ...`. The keys may come in any order, so required ones
// are checked after the loop.
void LibraryParser::parseChild(ChildSpec& c, std::span<Word> words, int lineNo) {
  using Kind = ChildSpec::Kind;
  std::optional<Kind> kind = toKind(words[0].key);
  if (!kind) fail(lineNo, "unknown line or child kind `" + words[0].key + "`");
  const std::string& kindName = words[0].key;
  if (words.size() < 2 || words[1].hasValue)
    fail(lineNo, kindName + ": missing instance name (`_` for none)");

  c.kind = *kind;
  c.line = lineNo;
  c.name = words[1].key == "_" ? std::string() : words[1].key;
  const bool isText = c.kind == Kind::Text || c.kind == Kind::Input;
  if (isText) {
    // The box a field gets when the file gives none.
    c.w = 100;
    c.h = 30;
  }

  const std::string where = kindName + " " + words[1].key + ": ";  // starts every message about the child
  bool hasSymbol = false, hasFile = false, hasW = false, hasH = false, hasText = false;
  for (std::size_t k = 2; k < words.size(); ++k) {
    const Word& w = words[k];
    const std::string& key = w.key;
    // Compares keys as written, so `scale` and `scaleX` may share a line and the later one wins:
    // `scale=2 scaleX=3` gives 3 across and 2 down, the reverse order gives 2 and 2.
    for (std::size_t j = 2; j < k; ++j)
      if (words[j].key == key) fail(lineNo, kindName + ": `" + key + "` given twice");
    auto number = [&]() {
      if (!w.hasValue) fail(lineNo, where + "`" + key + "` needs a number");
      auto v = toNumber(w.value);
      if (!v) fail(lineNo, where + "`" + key + "=" + w.value + "` is not a number");
      return *v;
    };
    // For positions, sizes and rotation. The limit holds for both signs, and the limit itself is
    // still accepted.
    auto coordinate = [&]() {
      const double v = number();
      if (std::abs(v) > kMaxCoordinate)
        fail(lineNo, where + "`" + key + "=" + w.value + "` is out of range (at most " +
                         std::to_string(static_cast<int>(kMaxCoordinate)) + " either way)");
      return v;
    };
    auto whole = [&]() {
      auto v = w.hasValue ? toInt(w.value) : std::nullopt;
      if (!v) fail(lineNo, where + "`" + key + "` needs a whole number");
      return *v;
    };
    // A key without a value counts as true, so `bold` and `bold=true` are the same. Other
    // spellings, such as `True` or `1`, are refused.
    auto flag = [&]() {
      if (!w.hasValue || w.value == "true") return true;
      if (w.value == "false") return false;
      fail(lineNo, where + "`" + key + "=" + w.value + "` is not true or false");
    };
    auto color = [&]() {
      auto v = w.hasValue ? toColor(w.value) : std::nullopt;
      if (!v) fail(lineNo, where + "`" + key + "` needs a colour #RRGGBB");
      return *v;
    };
    // The value may be empty, as in `text=""`; keys that need more check for it themselves. The
    // reference points into the word buffer and holds only while this line is handled.
    auto text = [&]() -> const std::string& {
      if (!w.hasValue) fail(lineNo, where + "`" + key + "` needs a value");
      return w.value;
    };
    auto unknown = [&]() { fail(lineNo, where + "unknown key `" + key + "`"); };

    // Keys shared by all kinds come first, then those tied to a kind. A key of another kind, such
    // as `radius` on a bitmap, falls through to unknown().
    if (key == "x") c.x = coordinate();
    else if (key == "y") c.y = coordinate();
    else if (key == "rotation") c.rotation = coordinate();
    else if (key == "scaleX") c.scaleX = number();
    else if (key == "scaleY") c.scaleY = number();
    else if (key == "scale") c.scaleX = c.scaleY = number();
    else if (key == "alpha") c.alpha = number();
    else if (key == "visible") c.visible = flag();
    else if (key == "mouse") c.mouseEnabled = flag();
    else if (c.kind == Kind::Clip && key == "symbol") {
      // The name is not looked up here, so a clip may refer to a symbol that is defined later.
      c.symbol = text();
      if (c.symbol.empty()) fail(lineNo, where + "empty `symbol`");
      hasSymbol = true;
    } else if (c.kind == Kind::Clip && key == "frame") {
      c.frame = whole();
      // Only the lower end is checked, as the frame count of the named symbol is not known here.
      if (c.frame < 1) fail(lineNo, where + "frames are numbered from 1");
    } else if (c.kind == Kind::Bitmap && key == "file") {
      if (text().empty()) fail(lineNo, where + "empty `file`");
      c.file = resolve(w.value);
      hasFile = true;
    } else if ((c.kind == Kind::Rect || isText) && key == "w") {
      c.w = coordinate();
      hasW = true;
    } else if ((c.kind == Kind::Rect || isText) && key == "h") {
      c.h = coordinate();
      hasH = true;
    } else if (c.kind == Kind::Rect && key == "color") c.color = color();
    else if (c.kind == Kind::Rect && key == "fill") c.fillAlpha = number();
    else if (c.kind == Kind::Rect && key == "radius") c.radius = number();
    else if (isText && (key == "text" || key == "html")) {
      // The check for repeated keys does not see `text` beside `html`, and both fill the same
      // field.
      if (hasText) fail(lineNo, where + "give either `text` or `html`, once");
      c.text = text();
      c.html = key == "html";
      hasText = true;
    } else if (isText && key == "size") c.format.size = number();
    else if (isText && key == "color") c.format.color = color();
    else if (isText && key == "bold") c.format.bold = flag();
    else if (isText && key == "leading") c.format.leading = number();
    else if (isText && key == "align") {
      const std::string& a = text();
      if (a == "left") c.format.align = TextAlign::Left;
      else if (a == "center") c.format.align = TextAlign::Center;
      else if (a == "right") c.format.align = TextAlign::Right;
      else fail(lineNo, where + "`align` is left, center or right, not `" + a + "`");
    } else if (isText && key == "autosize") {
      const std::string& a = text();
      if (a == "none") c.autoSize = AutoSize::None;
      else if (a == "left") c.autoSize = AutoSize::Left;
      else if (a == "center") c.autoSize = AutoSize::Center;
      else if (a == "right") c.autoSize = AutoSize::Right;
      else fail(lineNo, where + "`autosize` is none, left, center or right, not `" + a + "`");
    } else if (isText && key == "wrap") c.wordWrap = flag();
    else if (isText && key == "multiline") c.multiline = flag();
    else if (isText && key == "background") {
      c.backgroundColor = color();
      // Naming a colour is what turns the background on; there is no separate key for it.
      c.background = true;
    } else if (c.kind == Kind::Input && key == "maxchars") {
      c.maxChars = whole();
      if (c.maxChars < 0) fail(lineNo, where + "`maxchars` cannot be negative");
    } else unknown();
  }
  if (c.kind == Kind::Clip && !hasSymbol) fail(lineNo, where + "missing `symbol`");
  if (c.kind == Kind::Bitmap && !hasFile) fail(lineNo, where + "missing `file`");
  // With both sizes missing, `w` is the one reported. Text and input fields are not checked, since
  // they start with a default box.
  if (c.kind == Kind::Rect && (!hasW || !hasH)) fail(lineNo, where + "missing `" + (hasW ? "h" : "w") + "`");
}

}  // namespace pf
