#pragma once

#include <string>

#include "game/gameData/GameDataCore.h"
#include "platform/workbook/CellValue.h"

// The base of the table-backed records: the conversions with which they read their cells.
class ParameterBody : public GameDataCore {
 public:
  ParameterBody() = default;

  // A number cut toward zero; a text holding a decimal number likewise; anything else 0.
  static int toInt(const pf::CellValue& cell);
  // A number as it is; a numeric text converted; the empty text 0; any other text NaN.
  static double toReal(const pf::CellValue& cell);
  // A text as it is; a number in its shortest decimal form ("5", "2.5").
  static std::string toText(const pf::CellValue& cell);
  // The shortest decimal form of a number that reads back as the same number: "5", "2.5",
  // "-0.1", "10000000000"; exponents only below 1e-6 and from 1e21.
  static std::string numberText(double value);
};
