/*
 * Opens workbook bytes and hands out sheets; a null excelFile marks failure.
 */
#include "framework/loader/XLSData.h"

bool XLSData::loadByteArray(const std::vector<std::uint8_t>& bytes) {
  error.clear();
  excelFile = pf::Workbook::open(bytes.data(), bytes.size(), error);
  // A failure without a message still gets one.
  if (!excelFile && error.empty()) error = "not a workbook";
  return excelFile != nullptr;
}

const pf::WorkbookSheet* XLSData::getSheets(int index) const { return excelFile ? excelFile->sheet(index) : nullptr; }
