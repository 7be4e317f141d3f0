/*
 * Finds one font file when the single instance is built, then hands out sizes of it and measures
 * text. An empty path_ is the sign that there is no font: font() then returns null, and measure()
 * and lineHeight() fall back to estimates. Opened fonts stay in fonts_ until the library is
 * destroyed, so callers must not close them.
 */
#include "platform/display/FontLibrary.h"

#include <cmath>

#include <fontconfig/fontconfig.h>

#include "platform/display/Utf8.h"

namespace pf {

namespace {
// Halves round away from zero and the result is at least 1: 12.5 gives 13, 0.3 gives 1.
int pixelSize(double size) { return std::max(1, static_cast<int>(std::lround(size))); }
}  // namespace

FontLibrary& FontLibrary::instance() {
  static FontLibrary lib;
  return lib;
}

FontLibrary::FontLibrary() {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) return;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
  if (!pat) return;
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  if (match) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
      // The string belongs to the matched pattern, so it is copied before the pattern is
      // destroyed.
      path_ = reinterpret_cast<const char*>(file);
      if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) index_ = index;
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  FcFini();  // nothing else asks fontconfig; its configuration is not needed any more
  // A font that SDL_ttf cannot open is as good as none.
  if (!path_.empty() && !font(20, false)) path_.clear();
}

FontLibrary::~FontLibrary() {
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

TTF_Font* FontLibrary::font(double size, bool bold) {
  if (path_.empty()) return nullptr;
  auto key = std::make_pair(pixelSize(size), bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  // At SDL_ttf's 72 dpi a point is a pixel.
  TTF_Font* f = TTF_OpenFontIndex(path_.c_str(), key.first, index_);
  if (f && bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  // A failed open is stored as null too, so it is not tried again on each call.
  fonts_[key] = f;
  return f;
}

double FontLibrary::measure(std::string_view utf8, double size, bool bold) {
  if (utf8.empty()) return 0;
  if (TTF_Font* f = font(size, bold)) {
    int w = 0, h = 0;
    std::string s(utf8);
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) == 0) return w;
  }
  double w = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    auto d = utf8::decode(utf8, i);
    // Code points from 0x2E80 up count as a full square, others as 0.55 of it: at size 20, one of
    // each measures 20 + 11 = 31.
    w += d.cp >= 0x2E80 ? pixelSize(size) : pixelSize(size) * 0.55;
    i += d.len;
  }
  return w;
}

double FontLibrary::lineHeight(double size, bool bold) {
  if (TTF_Font* f = font(size, bold)) return TTF_FontHeight(f);
  return std::ceil(pixelSize(size) * 1.2);
}

}  // namespace pf
