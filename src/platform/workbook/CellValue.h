#pragma once

#include <string>

namespace pf {

// One cell of a worksheet: empty, a number (whole or not) or a text. Dates and times are
// texts as the workbook library writes them ("YYYY-MM-DD", "HH:MM:SS").
struct CellValue {
  enum class Kind { Empty, Number, Text };
  Kind kind = Kind::Empty;
  double number = 0;
  std::string text;
};

}  // namespace pf
