/*
 * Turns numbers into display text, with the current language choosing the form. The public
 * formatters build on plain(), either through groups() for 亿 and 万 or by inserting commas into its
 * digits.
 */
#include "framework/math/NumberTool.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "framework/mobile/PlatformAttribute.h"
#include "platform/assets/MessageCatalogue.h"

std::string NumberTool::plain(double value) {
  char buf[64];
  // The 1e18 bound keeps the cast inside the range of long long; larger values, infinities and NaN
  // take the %.15g branch.
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e18) {
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(value));
  } else {
    std::snprintf(buf, sizeof buf, "%.15g", value);
  }
  return buf;
}

std::string NumberTool::groups(double value) {
  // 123456789 gives "1亿", the remainder 23456789 gives "2345万", and 6789 ends it: "1亿2345万6789".
  if (value >= 100000000) {
    double n = std::floor(value / 100000000);
    return plain(n) + "亿" + groups(value - n * 100000000);
  }
  if (value >= 10000) {
    double n = std::floor(value / 10000);
    return plain(n) + "万" + groups(value - n * 10000);
  }
  if (value > 0) return plain(std::trunc(value));
  return "";
}

std::string NumberTool::getNumToWString(double value) {
  if (value == 0) return "0";
  if (PlatformAttribute::state().language == PlatformAttribute::EN) return plain(value);
  return groups(value);
}

std::string NumberTool::getGoldString(double value) {
  std::string digits = plain(std::trunc(value));
  if (PlatformAttribute::state().language == PlatformAttribute::CN) return digits;
  const std::size_t sign = digits[0] == '-' ? 1 : 0;
  if (digits.find_first_not_of("0123456789", sign) != std::string::npos) return digits;  // beyond whole numbers
  // Works from the right so that earlier positions stay valid: 1234567 becomes 1234,567, then
  // 1,234,567. Counting the sign keeps -123 from becoming -,123.
  for (std::size_t at = digits.size(); at > sign + 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

std::string NumberTool::getProgressString(double done, double total) {
  return pf::tr("%s/%s", getGoldString(done), getGoldString(total));
}

std::string NumberTool::getPriceString(double value) {
  if (PlatformAttribute::state().language == PlatformAttribute::CN) return getNumToWString(value);
  return getGoldString(value);
}
