/*
 * Runs the standard library's decimal conversions and the C library's side by side over the same
 * inputs and requires identical results. One test goes from text to number, the other from number
 * to text in both notations. Two fixed expectations at the end pin the format itself, which
 * agreement between the two ways could not do.
 */
#include "platform/base/Decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pf {
namespace {

// Where the standard library has the floating-point forms (here), the C library's way must
// give exactly what they give, since the browser build uses it instead.
TEST(Decimal, ReadsTextsAsFromCharsDoes) {
  const char* texts[] = {"0", "-0", "12", "-3.5", "1e3", "1E-3", "2.", ".5", "-.5", "0.1", "123456789012345678901234567890",
                         "1e308", "1e309", "1e-320", "1e-400", "inf", "-Infinity", "nan", "NaN(x_1)", "",  "+7", " 1",
                         "1 ", "0x10", "1e", "1e+", "e5", ".", "-", "--1", "1.2.3", "12abc", "in", "infinit"};
  for (const char* t : texts) {
    SCOPED_TRACE(std::string("text '") + t + "'");
    const auto standard = Decimal::parse(t), c = Decimal::parseWithC(t);
    ASSERT_EQ(standard.has_value(), c.has_value());
    // Both sides refused the text, so there is no value to dereference below.
    if (!standard) continue;
    if (std::isnan(*standard)) {
      // NaN is unequal even to itself, so equality would fail here.
      EXPECT_TRUE(std::isnan(*c));
    } else {
      EXPECT_EQ(*standard, *c);
      // 0.0 == -0.0 holds, so only the sign bit tells "-0" from "0".
      EXPECT_EQ(std::signbit(*standard), std::signbit(*c));
    }
  }
}

TEST(Decimal, WritesTheShortestTextAsToCharsDoes) {
  const double values[] = {0.0,   -0.0,  1,      -1,      0.1,     0.25,   1.0 / 3,  2.0 / 3,  100,   123.456,
                           1e20,  1e21,  1e-6,   1.5e-7,  1e-7,    5e-324, 1.7976931348623157e308, 10000000000, 9007199254740993.0,
                           0.30000000000000004, -2.5e-300, 4.35, 1e15 + 0.3, 12345678.9};
  for (double v : values) {
    for (auto n : {Decimal::Notation::Fixed, Decimal::Notation::Scientific}) {
      SCOPED_TRACE(testing::Message() << "value " << v << (n == Decimal::Notation::Fixed ? " fixed" : " scientific"));
      EXPECT_EQ(Decimal::shortest(v, n), Decimal::shortestWithC(v, n));
    }
  }
  EXPECT_EQ(Decimal::shortest(1e20, Decimal::Notation::Fixed), "100000000000000000000");
  EXPECT_EQ(Decimal::shortest(1.5e-7, Decimal::Notation::Scientific), "1.5e-07");
}

}  // namespace
}  // namespace pf
