/*
 * Keeps a sheet as one flat vector, row after row, its size fixed at construction; reads and
 * writes share one bounds test, and a write outside the grid is dropped.
 */
#include "platform/workbook/WorkbookSheet.h"

#include <utility>

namespace pf {

WorkbookSheet::WorkbookSheet(std::string name, int rows, int columns)
    : name_(std::move(name)), rows_(rows), columns_(columns),
      cells_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns)) {}

CellValue WorkbookSheet::cell(int row, int col) const {
  if (row < 0 || col < 0 || row >= rows_ || col >= columns_) return {};
  // With 5 columns, row 2, column 3 is index 2 * 5 + 3 = 13.
  return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(col)];
}

void WorkbookSheet::setCell(int row, int col, CellValue value) {
  if (row < 0 || col < 0 || row >= rows_ || col >= columns_) return;
  cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(col)] =
      std::move(value);
}

}  // namespace pf
