/*
 * Converts table cells, which hold a number, a text or nothing, into the int, double or string a
 * caller wants. Number texts go through one parser, and each conversion decides for itself what a
 * failed parse means: toInt() gives 0, toReal() gives NaN. An empty cell becomes 0 or an empty
 * string.
 */
#include "game/gameData/ParameterBody.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/base/Decimal.h"

namespace {

// Returns a view into the caller's text, valid only as long as that text is. A text of blanks
// alone gives an empty view.
std::string_view trim(std::string_view s) {
  const char* blanks = " \t\r\n\f\v";
  auto start = s.find_first_not_of(blanks);
  if (start == std::string_view::npos) return {};
  auto end = s.find_last_not_of(blanks);
  return s.substr(start, end - start + 1);
}

// A whole text that reads as a decimal number ("12", "-3.5", "+7", "1e3"); nothing otherwise.
std::optional<double> parseNumber(std::string_view text) {
  text = trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  const auto value = pf::Decimal::parse(text);
  // Infinite and NaN results count as no number, so callers only ever receive finite values.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

// Cuts toward zero, so 3.9 gives 3 and -3.9 gives -3. Values beyond int's range stop at its ends,
// 3e9 becoming 2147483647, because casting them directly would be undefined behaviour.
int cut(double value) {
  if (!std::isfinite(value)) return 0;
  double t = std::trunc(value);
  if (t >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (t <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(t);
}

}  // namespace

int ParameterBody::toInt(const pf::CellValue& cell) {
  switch (cell.kind) {
    case pf::CellValue::Kind::Number:
      return cut(cell.number);
    case pf::CellValue::Kind::Text:
      if (auto v = parseNumber(cell.text)) return cut(*v);
      return 0;
    case pf::CellValue::Kind::Empty:
      break;
  }
  return 0;
}

double ParameterBody::toReal(const pf::CellValue& cell) {
  switch (cell.kind) {
    case pf::CellValue::Kind::Number:
      return cell.number;
    case pf::CellValue::Kind::Text:
      // Blank text has to be caught first: parseNumber() yields nothing for it as well, and it
      // would end as NaN instead of 0.
      if (trim(cell.text).empty()) return 0;
      if (auto v = parseNumber(cell.text)) return *v;
      return std::numeric_limits<double>::quiet_NaN();
    case pf::CellValue::Kind::Empty:
      break;
  }
  return 0;
}

std::string ParameterBody::toText(const pf::CellValue& cell) {
  switch (cell.kind) {
    case pf::CellValue::Kind::Number:
      return numberText(cell.number);
    case pf::CellValue::Kind::Text:
      return cell.text;
    case pf::CellValue::Kind::Empty:
      break;
  }
  return "";
}

std::string ParameterBody::numberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";  // also for -0
  // Plain digits over the range a player meets ("10000000000", "0.25"), exponents beyond it.
  double magnitude = std::fabs(value);
  // The lower bound is included and the upper is not: 1e-6 is still written in plain digits, 1e21
  // with an exponent. The sign plays no part, as the magnitude is compared.
  return pf::Decimal::shortest(value, magnitude >= 1e-6 && magnitude < 1e21 ? pf::Decimal::Notation::Fixed
                                                                        : pf::Decimal::Notation::Scientific);
}
