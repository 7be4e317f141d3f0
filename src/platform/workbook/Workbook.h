#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/workbook/WorkbookSheet.h"

namespace pf {

// An Excel 97-2003 (BIFF8) workbook parsed from bytes in memory: every sheet, in workbook
// order, read whole at open. A file that cannot be parsed gives null and a reason in `error`;
// one whose shape the workbook library cannot take (WorkbookShape) never reaches it.
class Workbook {
 public:
  static std::unique_ptr<Workbook> open(const std::uint8_t* data, std::size_t size, std::string& error);

  int sheetCount() const { return static_cast<int>(sheets_.size()); }
  const WorkbookSheet* sheet(int index) const;  // null outside 0 .. sheetCount() - 1

  // Workbooks with more cells than this over all their sheets are refused: the cells are held in
  // memory and each is asked for, and a damaged file can claim the format's full 65536 × 256 for
  // every sheet. The game's tables are a few hundred cells.
  static constexpr std::size_t kMaxCells = 1 << 18;
  // The largest sheet the format can describe.
  static constexpr std::uint32_t kMaxRows = 65536;
  static constexpr std::uint16_t kMaxColumns = 256;

 private:
  Workbook() = default;
  std::vector<WorkbookSheet> sheets_;
};

}  // namespace pf
