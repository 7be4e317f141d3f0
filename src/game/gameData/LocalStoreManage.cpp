#include "game/gameData/LocalStoreManage.h"

#include "game/gameData/GameOutlets.h"
#include "game/gameData/GameReset.h"
#include "platform/assets/MessageCatalogue.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/KeyValueStore.h"

namespace {
GameSingleton<LocalStoreManage>& slot() {
  static GameSingleton<LocalStoreManage> s;
  return s;
}
}

LocalStoreManage& LocalStoreManage::instance() { return slot().get(); }
std::shared_ptr<LocalStoreManage> LocalStoreManage::instancePtr() { return slot().shared(); }

LocalStoreManage::LocalStoreManage() = default;
LocalStoreManage::~LocalStoreManage() = default;

void LocalStoreManage::init(const std::string& name, int version) {
  storeName_ = name + std::to_string(version);
  live_.clear();
  store_ = pf::KeyValueStore::open(pf::Runtime::get().paths().dataDir, storeName_);
}

bool LocalStoreManage::save(const std::shared_ptr<const GameDataCore>& record, const std::string& key) {
  std::weak_ptr<const GameDataCore> weak = record;
  live_[key] = [weak]() -> std::optional<nlohmann::json> {
    if (auto r = weak.lock()) return r->toJson();
    return std::nullopt;
  };
  return flush();
}

bool LocalStoreManage::save(std::function<nlohmann::json()> live, const std::string& key) {
  live_[key] = [live = std::move(live)]() -> std::optional<nlohmann::json> { return live(); };
  return flush();
}

std::optional<nlohmann::json> LocalStoreManage::load(const std::string& key) const {
  if (!store_) return std::nullopt;
  return store_->get(key);
}

bool LocalStoreManage::flush() {
  if (!store_) {
    tellWriteFailed();
    return false;
  }
  for (const auto& [key, live] : live_) {
    if (auto value = live()) store_->put(key, std::move(*value));
  }
  if (store_->writeNow()) return true;
  tellWriteFailed();
  return false;
}

void LocalStoreManage::tellWriteFailed() {
  // Start-up writes both records one after the other; the player needs to read it once, not
  // twice stacked, so a failure while the last message still shows adds no second one.
  const double now = pf::Runtime::get().clock().now();
  if (lastFailureShownMs_ && now - *lastFailureShownMs_ < kFailureMessageMs) return;
  lastFailureShownMs_ = now;
  GameOutlets::writeFailed(pf::tr(writeFailedText));
}
