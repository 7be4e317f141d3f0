#pragma once

#include <string>
#include <vector>

#include "platform/workbook/CellValue.h"

namespace pf {

// One worksheet, read whole into memory. Rows and columns count from 0; a cell outside the
// sheet is empty.
class WorkbookSheet {
 public:
  WorkbookSheet(std::string name, int rows, int columns);

  const std::string& name() const { return name_; }
  int rowCount() const { return rows_; }
  int columnCount() const { return columns_; }
  CellValue cell(int row, int col) const;
  void setCell(int row, int col, CellValue value);

 private:
  std::string name_;
  int rows_;
  int columns_;
  std::vector<CellValue> cells_;  // row after row
};

}  // namespace pf
