#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include <SDL_ttf.h>

namespace pf {

// The one CJK font of the game, found through fontconfig and opened once per pixel size and
// weight. Without a usable font, text is measured with a rough estimate and not drawn.
class FontLibrary {
 public:
  static FontLibrary& instance();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  bool available() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  // The font for a pixel size (sizes are rounded to whole pixels); null without a font.
  TTF_Font* font(double size, bool bold);
  double measure(std::string_view utf8, double size, bool bold);
  double lineHeight(double size, bool bold);

 private:
  FontLibrary();
  std::string path_;
  long index_ = 0;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace pf
