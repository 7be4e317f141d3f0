#pragma once

#include <string>

// Number texts for display.
class NumberTool {
 public:
  // 0 gives "0"; in English the plain decimal form; otherwise the Chinese large-number form,
  // groups of 亿 (hundred million) and 万 (ten thousand) from the largest down, no zeros between
  // groups, a remainder of 0 adding nothing, fractions cut off, a negative value giving "".
  static std::string getNumToWString(double value);
  // A gold amount, or any other count the player reads (pairs, stars): in Chinese its plain
  // decimal form, in any other language with its thousands separated by commas ("12,500");
  // fractions cut off.
  static std::string getGoldString(double value);
  // Progress towards a number, both as getGoldString writes them: "10092/120000" in Chinese,
  // "10,092 / 120,000" in English.
  static std::string getProgressString(double done, double total);
  // A gold price: in Chinese the large-number form of getNumToWString, otherwise as getGoldString.
  static std::string getPriceString(double value);
  // The plain decimal text of a number: whole numbers without a fraction part.
  static std::string plain(double value);

 private:
  static std::string groups(double value);
};
