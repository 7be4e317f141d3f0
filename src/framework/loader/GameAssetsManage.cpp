/*
 * Holds the instance with the raw bytes and the parsed workbook in separate slots, both listed for
 * the framework reset; init() reads the first and fills the second.
 */
#include "framework/loader/GameAssetsManage.h"

#include "framework/FrameworkReset.h"
#include "framework/ResetSlot.h"
#include "framework/ResetValue.h"

namespace {
ResetSlot<GameAssetsManage>& slot() {
  static ResetSlot<GameAssetsManage> s(FrameworkReset::list());
  return s;
}
ResetValue<GameAssetsManage::State>& shared() {
  static ResetValue<GameAssetsManage::State> s(FrameworkReset::list());
  return s;
}
}  // namespace

GameAssetsManage& GameAssetsManage::instance() { return slot().get(); }

GameAssetsManage::State& GameAssetsManage::state() { return shared().get(); }

bool GameAssetsManage::init() {
  // Replaced before parsing: after a failed parse myXLSData is non-null but holds no workbook.
  state().myXLSData = std::make_unique<XLSData>();
  return state().myXLSData->loadByteArray(xls);
}
