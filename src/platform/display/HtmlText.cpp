/*
 * Turns a small markup language into coloured text spans in a single pass from left to right.
 * parseHtmlText looks at one character at a time and hands text to SpanWriter with the colour on
 * top of a stack, which font tags push and closing tags pop. Whatever is not recognised is written
 * out as it stands, so no input is rejected. htmlToPlain runs the same parser and joins the texts.
 */
#include "platform/display/HtmlText.h"

#include <cctype>
#include <optional>

namespace pf {

namespace {

class SpanWriter {
 public:
  explicit SpanWriter(std::vector<TextSpan>& out) : out_(out) {}
  void put(std::string_view text, std::uint32_t color) {
    if (text.empty()) return;
    // A new span starts only when the colour changes; otherwise the text joins the last span.
    if (out_.empty() || out_.back().color != color) out_.push_back({std::string(), color});
    out_.back().text.append(text);
  }

 private:
  std::vector<TextSpan>& out_;
};

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter because tolower is undefined for negative char values, which UTF-8 bytes can
  // be.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

void skipSpaces(std::string_view s, std::size_t& i) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// `tag` runs from '<' to '>' inclusive. The colour of <font color='#RRGGBB'>, or nothing.
std::optional<std::uint32_t> fontColor(std::string_view tag) {
  std::size_t i = 1;
  // The length test makes reading tag[5] below valid.
  if (tag.size() < 6 || !equalsNoCase(tag.substr(1, 4), "font")) return std::nullopt;
  i = 5;
  if (tag[i] != ' ' && tag[i] != '\t') return std::nullopt;
  skipSpaces(tag, i);
  if (!equalsNoCase(tag.substr(i, 5), "color")) return std::nullopt;
  i += 5;
  skipSpaces(tag, i);
  if (i >= tag.size() || tag[i] != '=') return std::nullopt;
  ++i;
  skipSpaces(tag, i);
  if (i >= tag.size() || (tag[i] != '\'' && tag[i] != '"')) return std::nullopt;
  char quote = tag[i++];
  // In <font color='#FF0000'> the index is now 13, at the '#', and the closing quote must be at
  // 20. It has to be the same kind as the opening one.
  if (i + 8 > tag.size() || tag[i] != '#' || tag[i + 7] != quote) return std::nullopt;
  std::uint32_t color = 0;
  for (std::size_t k = i + 1; k < i + 7; ++k) {
    int v = hexValue(tag[k]);
    if (v < 0) return std::nullopt;
    color = color * 16 + static_cast<std::uint32_t>(v);
  }
  i += 8;
  skipSpaces(tag, i);
  // Only '>' may remain, so a tag with a further attribute is not accepted.
  if (i != tag.size() - 1) return std::nullopt;
  return color;
}

bool isBreakTag(std::string_view tag) {
  return equalsNoCase(tag, "<br>") || equalsNoCase(tag, "<br/>") || equalsNoCase(tag, "<br />");
}

}  // namespace

std::vector<TextSpan> parseHtmlText(std::string_view html, std::uint32_t defaultColor) {
  std::vector<TextSpan> out;
  SpanWriter w(out);
  // The bottom entry is the default colour and is never popped, so back() is valid throughout. A
  // surplus </font> is shown as text.
  std::vector<std::uint32_t> colors{defaultColor};
  std::size_t i = 0;
  while (i < html.size()) {
    char c = html[i];
    if (c == '<') {
      std::size_t end = html.find('>', i);
      std::size_t nextOpen = html.find('<', i + 1);
      // A '<' opens a tag only if '>' comes before the next '<': in "a < b<br>" the first one is
      // text and the break still works.
      if (end != std::string_view::npos && (nextOpen == std::string_view::npos || end < nextOpen)) {
        std::string_view tag = html.substr(i, end - i + 1);
        if (isBreakTag(tag)) {
          w.put("\n", colors.back());
          i = end + 1;
          continue;
        }
        if (auto col = fontColor(tag)) {
          colors.push_back(*col);
          i = end + 1;
          continue;
        }
        if (equalsNoCase(tag, "</font>") && colors.size() > 1) {
          colors.pop_back();
          i = end + 1;
          continue;
        }
      }
      // Only the '<' is used up; the rest of an unknown tag goes through the loop, where its
      // entities are still decoded.
      w.put("<", colors.back());
      ++i;
    } else if (c == '&') {
      static constexpr std::pair<std::string_view, std::string_view> kEntities[] = {
          {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}, {"&quot;", "\""}};
      bool matched = false;
      // The replacement is not scanned again, so "&amp;lt;" gives the text "&lt;".
      for (auto [entity, text] : kEntities) {
        if (html.substr(i, entity.size()) == entity) {
          w.put(text, colors.back());
          i += entity.size();
          matched = true;
          break;
        }
      }
      if (!matched) {
        w.put("&", colors.back());
        ++i;
      }
    } else if (c == '\r') {
      w.put("\n", colors.back());
      // "\r\n" makes one break, not two. A lone '\n' passes through with the plain text below.
      i += (i + 1 < html.size() && html[i + 1] == '\n') ? 2 : 1;
    } else {
      std::size_t j = i;
      while (j < html.size() && html[j] != '<' && html[j] != '&' && html[j] != '\r') ++j;
      w.put(html.substr(i, j - i), colors.back());
      i = j;
    }
  }
  return out;
}

std::string htmlToPlain(std::string_view html) {
  std::string plain;
  for (const auto& s : parseHtmlText(html, 0)) plain += s.text;
  return plain;
}

}  // namespace pf
