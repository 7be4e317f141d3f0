#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/workbook/WorkbookSheet.h"

namespace pf {

// An Excel 97-2003 (BIFF8) workbook parsed from bytes in memory: every sheet, in workbook
// order, read whole at open. A file that cannot be parsed gives null and a reason in `error`.
class Workbook {
 public:
  static std::unique_ptr<Workbook> open(const std::uint8_t* data, std::size_t size, std::string& error);

  int sheetCount() const { return static_cast<int>(sheets_.size()); }
  const WorkbookSheet* sheet(int index) const;  // null outside 0 .. sheetCount() - 1

  // Sheets larger than this are refused: the cells are held in memory, and a damaged file can
  // claim the format's full 65536 × 256.
  static constexpr std::size_t kMaxCells = 1 << 21;

 private:
  Workbook() = default;
  std::vector<WorkbookSheet> sheets_;
};

}  // namespace pf
