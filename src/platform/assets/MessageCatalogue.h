#pragma once

#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

namespace pf {

// The translations of the texts a player reads: GNU gettext catalogues, one a language, at
// FOLDER/LANGUAGE/LC_MESSAGES/DOMAIN.mo. The game's texts are written in its own language and
// are their own keys; with no language chosen, or for a text a catalogue lacks, a text stays as
// it is written.
//
// The language is chosen here, not by the process's locale: a catalogue is read whether or not
// the system has a locale of that language installed.
class MessageCatalogue {
 public:
  // Where the catalogues of `domain` are.
  static void open(const std::string& domain, const std::filesystem::path& folder);
  // The gettext language ("en") that translates from now on; empty for the texts as written.
  static void setLanguage(const std::string& language);
  static const std::string& language();
  // A variant of the texts for the device ("touch": a touch screen, where English says "tap"
  // instead of "click"): a text the catalogue has in that context (msgctxt) shows that
  // version; any other text shows as usual. Empty for none, the desktop's.
  static void setVariant(const std::string& context);
  static const std::string& variant();
  static std::string translate(const std::string& text);
  // A text file translated line by line: each line that is not blank is one text of the
  // catalogue, so a changed line asks for a new translation of that line alone.
  static std::string translateLines(const std::string& text);

  // The locale the environment names for messages: the first of LC_ALL, LC_MESSAGES and LANG
  // that is set and not empty, without its codeset and modifier ("en_GB.UTF-8" gives "en_GB").
  // Empty without one, and for the C and POSIX locales.
  static std::string localeName();

  // `pattern` with its conversions filled from `values`: %s and %d take the next value,
  // %N$s and %N$d the Nth (for translations that put them in another order), %% is a percent
  // sign; anything else stays as written.
  static std::string fill(const std::string& pattern, const std::vector<std::string>& values);
};

namespace detail {
inline std::string formatValue(const std::string& s) { return s; }
inline std::string formatValue(const char* s) { return s; }
template <class N>
  requires std::is_integral_v<N>
std::string formatValue(N n) {
  return std::to_string(n);
}
}  // namespace detail

// A text as the player reads it in the current language. The catalogue tools find the texts
// by these calls, so the first argument is the text itself, or a constant marked with N_().
inline std::string tr(const std::string& text) { return MessageCatalogue::translate(text); }
// A pattern with %s / %d in it, translated, then filled with `values`.
template <class... Values>
std::string tr(const std::string& pattern, const Values&... values) {
  return MessageCatalogue::fill(MessageCatalogue::translate(pattern), {detail::formatValue(values)...});
}

// Marks a text for the catalogue where it is written, for a constant that tr() translates
// where it is shown.
constexpr const char* N_(const char* text) { return text; }

}  // namespace pf
