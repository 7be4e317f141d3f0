#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/HtmlText.h"

namespace pf {

enum class TextAlign { Left, Center, Right };
// Autosize fits the box to the text, keeping the left edge, the centre or the right edge.
enum class AutoSize { None, Left, Center, Right };

struct TextFormat {
  double size = 20;          // pixels
  std::uint32_t color = 0;   // 0xRRGGBB, the colour of text outside <font> tags
  bool bold = false;
  TextAlign align = TextAlign::Left;
  double leading = 2;        // extra space between lines
};

// One laid-out line piece, in the field's local space.
struct TextRun {
  std::string text;
  std::uint32_t color = 0;
  double x = 0;
  double y = 0;       // top of the line
  double width = 0;
};

// A text box of `boxWidth` × `boxHeight` at the origin, showing plain text or the HTML subset
// of HtmlText.h in the CJK font. Lines wrap where the Unicode line-breaking rules allow
// (LineBreaker): Chinese between characters, Latin text at spaces, never before a comma, a
// colon or closing punctuation; a word longer than the line breaks where it must.
class TextField : public DisplayObject {
 public:
  TextField();
  ~TextField() override;

  void setText(const std::string& plain);       // shown as is, no markup
  void setHtmlText(const std::string& html);    // markup of HtmlText.h
  const std::string& text() const { return plain_; }  // what the player reads
  const std::string& htmlText() const { return html_; }

  TextFormat format() const { return format_; }
  void setFormat(const TextFormat& f);

  double boxWidth() const { return boxW_; }
  double boxHeight() const { return boxH_; }
  void setBox(double w, double h);
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool on);
  // Short labels (a name, "已完成") read badly split: with this on, a run of Chinese characters
  // wraps as one word.
  bool keepChineseWords() const { return keepChineseWords_; }
  void setKeepChineseWords(bool on);
  bool multiline = true;      // single-line fields ignore breaks
  AutoSize autoSize() const { return autoSize_; }
  void setAutoSize(AutoSize a);

  bool background = false;    // fill the box behind the text
  std::uint32_t backgroundColor = 0xFFFFFF;

  // Input fields edit UTF-8 text from the keyboard and the IME.
  bool input = false;
  int maxChars = 0;           // 0: no limit; counted in characters, not bytes
  bool focused() const;
  void insertText(const std::string& utf8);   // at the end (the caret stays at the end)
  void backspace();

  double textWidth() const;   // widest line
  double textHeight() const;  // all lines, with leading
  const std::vector<TextRun>& runs() const;  // the layout, recomputed when something changed
  double lineHeight() const;
  // Where the caret stands (after the last character), in local space.
  Rect caretRect() const;
  // The space between the box edge and the text, as in the art editor's fields.
  static constexpr double kGutter = 2;

  double width() const override;
  double height() const override;
  void setWidth(double w) override;
  void setHeight(double h) override;
  Rect contentBounds() const override;
  // The box, and the lines that overflow it, with room for the glyphs' overhang.
  Rect drawingBounds() const override;
  // Text, format and box changes bump the revision; the flags set directly are fed here.
  void digestContent(Digest& d) const override;

 private:
  void relayout() const;
  void ensureLayout() const;
  void changed();  // after any change of text, format or box: autosize, and tell the renderer
  std::string plain_;
  std::string html_;
  bool isHtml_ = false;
  TextFormat format_;
  double boxW_ = 100;
  double boxH_ = 30;
  bool wordWrap_ = false;
  bool keepChineseWords_ = false;
  AutoSize autoSize_ = AutoSize::None;
  mutable bool dirty_ = true;
  mutable std::vector<TextRun> runs_;
  mutable double textW_ = 0;
  mutable double textH_ = 0;
  mutable bool laidMultiline_ = true;
  mutable Rect caret_;
};

}  // namespace pf
