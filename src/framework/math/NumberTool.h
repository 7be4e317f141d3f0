#pragma once

#include <string>

// Number texts for display.
class NumberTool {
 public:
  // 0 gives "0"; in English the plain decimal form; otherwise the Chinese large-number form,
  // groups of 亿 (hundred million) and 万 (ten thousand) from the largest down, no zeros between
  // groups, a remainder of 0 adding nothing, fractions cut off, a negative value giving "".
  static std::string getNumToWString(double value);
  // The plain decimal text of a number: whole numbers without a fraction part.
  static std::string plain(double value);

 private:
  static std::string groups(double value);
};
