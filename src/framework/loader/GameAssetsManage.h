#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/loader/XLSData.h"

// Hands the workbook that travels with the game to the workbook reader.
class GameAssetsManage {
 public:
  static GameAssetsManage& instance();
  static void reset();

  // The workbook bytes, set by the game root when it is made.
  std::vector<std::uint8_t> xls;
  // The parsed workbook, made by init() at the end of start-up loading.
  static inline std::unique_ptr<XLSData> myXLSData;

  // Makes myXLSData and parses xls into it; false when the bytes are no workbook.
  bool init();
};
