#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pf {

// Decimal numbers to and from text exactly as std::from_chars and std::to_chars do them. Some
// standard libraries (the browser build's) have those for integers only; there the same
// results come from the C library, and the two ways are kept equal by a test.
class Decimal {
 public:
  // A whole text that is one number as std::from_chars reads it (general format: an optional
  // '-', digits with an optional point and exponent, "inf" or "nan"); nothing for anything
  // else, for trailing characters, and for a number out of range.
  static std::optional<double> parse(std::string_view text);
  // The shortest text that reads back as `value`, in plain digits ("100000000000000000000",
  // "0.25") or with an exponent ("1.5e-07"), as std::to_chars writes it without a precision.
  enum class Notation { Fixed, Scientific };
  static std::string shortest(double value, Notation notation);

  // The C library's way, used where the standard library lacks the floating-point forms;
  // public so that the test holds the two ways to the same results.
  static std::optional<double> parseWithC(std::string_view text);
  static std::string shortestWithC(double value, Notation notation);
};

}  // namespace pf
