#include "framework/loader/GameAssetsManage.h"

namespace {
std::unique_ptr<GameAssetsManage>& slot() {
  static std::unique_ptr<GameAssetsManage> s;
  return s;
}
}  // namespace

GameAssetsManage& GameAssetsManage::instance() {
  auto& s = slot();
  if (!s) s = std::make_unique<GameAssetsManage>();
  return *s;
}

void GameAssetsManage::reset() {
  slot().reset();
  myXLSData.reset();
}

bool GameAssetsManage::init() {
  myXLSData = std::make_unique<XLSData>();
  return myXLSData->loadByteArray(xls);
}
