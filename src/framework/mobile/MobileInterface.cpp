#include "framework/mobile/MobileInterface.h"

#include "framework/core/DataProxy.h"
#include "framework/mobile/MobileAPICore.h"

namespace {
std::unique_ptr<DataProxy>& channel() {
  static std::unique_ptr<DataProxy> proxy = std::make_unique<DataProxy>();
  return proxy;
}
}  // namespace

DataProxy& MobileInterface::myDataProxy() { return *channel(); }

void MobileInterface::callANE(const std::string& name, int id, const std::string& key) {
  if (myZVNCallJava) myZVNCallJava->callANE(name, id, key);
}

void MobileInterface::callANE_DataManage(int id, const std::string& key) { callANE("data_manage", id, key); }

void MobileInterface::reset() {
  // The bridge unsubscribes from the old channel as it goes.
  myZVNCallJava.reset();
  channel() = std::make_unique<DataProxy>();
  platform = AND;
  store = PC;
  isShowVideo = true;
  isShowAd = true;
  isShowScoreWall = true;
}
