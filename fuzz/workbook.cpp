// The workbook reader: any bytes are either refused with a reason or read into sheets, and never
// reach the workbook library in a shape that it cannot take.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/workbook/Workbook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto book = pf::Workbook::open(data, size, error);
  if (!book) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  for (int s = 0; s < book->sheetCount(); ++s) {
    const pf::WorkbookSheet* sheet = book->sheet(s);
    for (int r = 0; r < sheet->rowCount(); ++r)
      for (int c = 0; c < sheet->columnCount(); ++c) sheet->cell(r, c);
  }
  return 0;
}
