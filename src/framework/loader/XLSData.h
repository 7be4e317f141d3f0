#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/workbook/Workbook.h"

// The parsed game workbook.
class XLSData {
 public:
  std::unique_ptr<pf::Workbook> excelFile;
  std::string error;  // why the last loadByteArray failed; empty after a success

  // Parses the bytes; false (and `error` set, excelFile null) when they are no workbook.
  bool loadByteArray(const std::vector<std::uint8_t>& bytes);
  // The sheet at the index; null without a workbook or outside its sheets.
  const pf::WorkbookSheet* getSheets(int index = 0) const;
};
