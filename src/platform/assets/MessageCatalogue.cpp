#include "platform/assets/MessageCatalogue.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace pf {

namespace {

struct State {
  std::string domain;
  std::string language;
  std::string variant;
};

// Built on first use, so it is ready even for calls made while other globals are being set up.
State& state() {
  static State s;
  return s;
}

// gettext reads no catalogue at all while messages are in the C locale, and most systems have
// no locale of the chosen language installed; C.UTF-8 is always there.
void leaveTheCLocale() {
  const char* current = std::setlocale(LC_MESSAGES, nullptr);
  // A locale other than C or POSIX that is already in force is left alone.
  if (current && std::strcmp(current, "C") != 0 && std::strcmp(current, "POSIX") != 0) return;
  const char* user = std::setlocale(LC_MESSAGES, "");
  if (!user || std::strcmp(user, "C") == 0 || std::strcmp(user, "POSIX") == 0)
    std::setlocale(LC_MESSAGES, "C.UTF-8");
}

}  // namespace

void MessageCatalogue::open(const std::string& domain, const std::filesystem::path& folder) {
  state().domain = domain;
  bindtextdomain(domain.c_str(), folder.c_str());
  // Makes gettext return UTF-8 whatever the locale's own encoding is.
  bind_textdomain_codeset(domain.c_str(), "UTF-8");
  // Lookups already made by gettext are forgotten when the domain is set again.
  textdomain(domain.c_str());
}

void MessageCatalogue::setLanguage(const std::string& language) {
  State& s = state();
  if (language == s.language) return;
  s.language = language;
  // Switching translation off needs no call to gettext: translate() sees the empty language and
  // does not ask it.
  if (language.empty()) return;
  leaveTheCLocale();
  // LANGUAGE outranks the locale in gettext's choice of catalogue.
  setenv("LANGUAGE", language.c_str(), 1);
  if (!s.domain.empty()) textdomain(s.domain.c_str());
}

const std::string& MessageCatalogue::language() { return state().language; }

void MessageCatalogue::setVariant(const std::string& context) { state().variant = context; }

const std::string& MessageCatalogue::variant() { return state().variant; }

std::string MessageCatalogue::translate(const std::string& text) {
  const State& s = state();
  // The empty text is the key of the catalogue's own header, never a text to show.
  if (s.language.empty() || s.domain.empty() || text.empty()) return text;
  if (!s.variant.empty()) {
    // A text in a context is stored under the context, EOT and the text (gettext's pgettext).
    const std::string key = s.variant + '\004' + text;
    const char* found = dgettext(s.domain.c_str(), key.c_str());
    if (key != found) return found;
  }
  return dgettext(s.domain.c_str(), text.c_str());
}

std::string MessageCatalogue::translateLines(const std::string& text) {
  if (state().language.empty()) return text;
  std::string out;
  // The `<=` allows one last pass at the end of the text. For "a\n" that pass finds an empty last
  // line and adds nothing, so the final newline is neither lost nor doubled.
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    const bool last = end == std::string::npos;
    if (last) end = text.size();
    std::string line = text.substr(start, end - start);
    // The carriage return is taken off for the lookup and put back after it, so both kinds of line
    // ending share one key.
    const bool cr = !line.empty() && line.back() == '\r';
    if (cr) line.pop_back();
    const bool blank = line.find_first_not_of(" \t") == std::string::npos;
    out += (blank ? line : translate(line)) + (cr ? "\r" : "") + (last ? "" : "\n");
    start = end + 1;
  }
  return out;
}

std::string MessageCatalogue::localeName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // A variable set to nothing counts as unset, so the next one is tried.
    if (!value || !*value) continue;
    std::string name = value;
    name = name.substr(0, name.find_first_of(".@"));
    if (name == "C" || name == "POSIX") return {};
    return name;
  }
  return {};
}

// `%2$s of %1$d` with the values 3 and 10 gives "10 of 3". Inserted values are not scanned again,
// so a percent sign in one is harmless to the rest.
std::string MessageCatalogue::fill(const std::string& pattern, const std::vector<std::string>& values) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%' || i + 1 >= pattern.size()) {
      out += pattern[i];
      continue;
    }
    if (pattern[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    std::size_t index = next;
    bool positional = false;
    if (pattern[j] >= '1' && pattern[j] <= '9') {
      std::size_t k = j, n = 0;
      while (k < pattern.size() && pattern[k] >= '0' && pattern[k] <= '9') n = n * 10 + (pattern[k++] - '0');
      // Digits are a position only when `$` follows. In `%5d` j stays on the 5, so the whole of it
      // is copied as written.
      if (k < pattern.size() && pattern[k] == '$') {
        index = n - 1;
        positional = true;
        j = k + 1;
      }
    }
    if (j < pattern.size() && (pattern[j] == 's' || pattern[j] == 'd')) {
      // A conversion with no value left puts in nothing. Numbered ones do not move `next`, so
      // plain ones keep their own count.
      if (index < values.size()) out += values[index];
      if (!positional) ++next;
      i = j;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

}  // namespace pf
