#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/loader/XLSData.h"

// Hands the workbook that travels with the game to the workbook reader.
class GameAssetsManage {
 public:
  // Made on first use; a framework reset drops it and the parsed workbook.
  static GameAssetsManage& instance();

  // The workbook bytes, set by the game root when it is made.
  std::vector<std::uint8_t> xls;
  struct State {
    // The parsed workbook, made by init() at the end of start-up loading.
    std::unique_ptr<XLSData> myXLSData;
  };
  static State& state();

  // Makes myXLSData and parses xls into it; false when the bytes are no workbook.
  bool init();
};
