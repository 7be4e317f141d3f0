#include "platform/base/Decimal.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace pf {

namespace {

// libstdc++ and MSVC announce floating-point from_chars/to_chars this way; libc++ before 14
// has only the integer forms and does not.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
constexpr bool kStandardFloats = true;
#else
constexpr bool kStandardFloats = false;
#endif

bool startsWithWord(std::string_view s, std::string_view word) {
  if (s.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != word[i]) return false;
  return true;
}

// The length of the longest start of `s` that from_chars' general format accepts, 0 for none.
std::size_t numberLength(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  const std::string_view rest = s.substr(i);
  if (startsWithWord(rest, "infinity")) return i + 8;
  if (startsWithWord(rest, "inf")) return i + 3;
  if (startsWithWord(rest, "nan")) {
    std::size_t j = i + 3;
    // "nan(chars)" where chars are letters, digits and underscores.
    if (j < s.size() && s[j] == '(') {
      std::size_t k = j + 1;
      while (k < s.size() && (std::isalnum(static_cast<unsigned char>(s[k])) || s[k] == '_')) ++k;
      if (k < s.size() && s[k] == ')') return k + 1;
    }
    return j;
  }
  auto digits = [&](std::size_t from) {
    std::size_t j = from;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
    return j;
  };
  std::size_t j = digits(i);
  bool any = j > i;
  if (j < s.size() && s[j] == '.') {
    const std::size_t k = digits(j + 1);
    any = any || k > j + 1;
    j = k;
  }
  if (!any) return 0;
  if (j < s.size() && (s[j] == 'e' || s[j] == 'E')) {
    std::size_t k = j + 1;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
    const std::size_t e = digits(k);
    if (e > k) j = e;
  }
  return j;
}

}  // namespace

std::optional<double> Decimal::parse(std::string_view text) {
  if constexpr (kStandardFloats) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
  } else {
    return parseWithC(text);
  }
}

std::optional<double> Decimal::parseWithC(std::string_view text) {
  if (text.empty() || numberLength(text) != text.size()) return std::nullopt;
  // strtod reads the same grammar (and more, which the check above has ruled out); the program
  // never changes LC_NUMERIC, so its point is '.'.
  const std::string copy(text);
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  // from_chars calls a value too large or too small for any double an error.
  if (errno == ERANGE && (std::isinf(value) || value == 0)) return std::nullopt;
  return value;
}

std::string Decimal::shortest(double value, Notation notation) {
  if constexpr (kStandardFloats) {
    char buf[400];
    const auto format = notation == Notation::Fixed ? std::chars_format::fixed : std::chars_format::scientific;
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, format);
    if (ec != std::errc()) return shortestWithC(value, notation);
    return std::string(buf, end);
  } else {
    return shortestWithC(value, notation);
  }
}

std::string Decimal::shortestWithC(double value, Notation notation) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // The fewest significant digits that read back as the same double, in the form "d.ddde±XX".
  char sci[40];
  for (int precision = 0; precision <= 17; ++precision) {
    std::snprintf(sci, sizeof sci, "%.*e", precision, value);
    if (std::strtod(sci, nullptr) == value) break;
  }
  if (notation == Notation::Scientific) return sci;

  std::string_view s(sci);
  std::string out;
  if (s.front() == '-') {
    out += '-';
    s.remove_prefix(1);
  }
  const std::size_t e = s.find('e');
  std::string digits;
  for (char c : s.substr(0, e))
    if (c != '.') digits += c;
  const int exponent = std::atoi(std::string(s.substr(e + 1)).c_str());
  const int count = static_cast<int>(digits.size());
  if (digits == "0") {
    out += '0';
  } else if (exponent >= count - 1) {
    // A whole number is written with all its digits, exactly as the double holds it.
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
    out += whole;
  } else if (exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
  } else {
    out += digits.substr(0, static_cast<std::size_t>(exponent) + 1);
    out += '.';
    out += digits.substr(static_cast<std::size_t>(exponent) + 1);
  }
  return out;
}

}  // namespace pf
