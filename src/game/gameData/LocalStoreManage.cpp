/*
 * Keeps the game's saved values in one key-value store, holding for each key a function that
 * yields the value's present state rather than a copy. Saving registers that function and then
 * writes; a write asks each registered function again, puts the results into the store and writes
 * it out. A store that could not be read is tried again at each write, and keys it turns out to
 * hold already are left alone. init() has to come first: until then loads find nothing and writes
 * fail.
 */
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
  // Functions registered for an earlier store must go, or the next write would put their values
  // into the new one.
  live_.clear();
  unseen_.clear();
  held_.clear();
  store_ = pf::KeyValueStore::open(pf::Runtime::get().paths().dataDir, storeName_);
  if (!store_->isRead()) tellNotice(unreadableText);
  if (store_->keptDamage()) tellDamageOnce();
}

bool LocalStoreManage::save(const std::shared_ptr<const GameDataCore>& record, const std::string& key) {
  // The weak pointer keeps the store from prolonging the record's life. Once the record is gone
  // the function yields nothing, and write() leaves the key's last put value as it is.
  std::weak_ptr<const GameDataCore> weak = record;
  return saveLive(
      [weak]() -> std::optional<nlohmann::json> {
        if (auto r = weak.lock()) return r->toJson();
        return std::nullopt;
      },
      key);
}

bool LocalStoreManage::save(std::function<nlohmann::json()> live, const std::string& key) {
  return saveLive([live = std::move(live)]() -> std::optional<nlohmann::json> { return live(); }, key);
}

bool LocalStoreManage::saveLive(LiveValue live, const std::string& key) {
  live_[key] = std::move(live);
  // A value made while the store could not be read was made without knowing what it holds.
  if (store_ && !store_->isRead()) unseen_.insert(key);
  // The key has to be in live_ and, if need be, in unseen_ before this call, because the write may
  // be the one that first reads the store and decides which keys to hold.
  return flush();
}

std::optional<nlohmann::json> LocalStoreManage::load(const std::string& key) const {
  if (!store_) return std::nullopt;
  return store_->get(key);
}

bool LocalStoreManage::loadInto(GameDataCore& record, const std::string& key) {
  auto saved = load(key);
  if (!saved) return false;
  record.loadData(*saved);
  if (!record.loadedWhole()) {
    // store_ cannot be null here, since load() found a value. The result is still true for a
    // damaged value, as its usable parts may have been merged.
    store_->keepAside(key);
    tellDamageOnce();
  }
  return true;
}

bool LocalStoreManage::loadWhole(const std::string& key, const std::function<bool(const nlohmann::json&)>& use) {
  auto saved = load(key);
  if (!saved) return false;
  if (use(*saved)) return true;
  store_->keepAside(key);
  tellDamageOnce();
  return false;
}

bool LocalStoreManage::flush() { return write(true); }

bool LocalStoreManage::flushQuietly() { return write(false); }

bool LocalStoreManage::write(bool tell) {
  if (!store_) {
    if (tell) tellShort(writeFailedText);
    return false;
  }
  const bool readBefore = store_->isRead();
  if (!store_->read()) {
    if (tell) tellShort(unreadableText);
    return false;
  }
  if (!readBefore) {
    // This must run before the puts below; afterwards get() would find this run's own values and
    // take them for saved ones.
    holdKeysReadLate();
    if (store_->keptDamage()) tellDamageOnce();
  }
  for (const auto& [key, live] : live_) {
    if (held_.count(key)) continue;
    if (auto value = live()) store_->put(key, std::move(*value));
  }
  if (!store_->writeNow()) {
    if (tell) tellShort(writeFailedText);
    return false;
  }
  // The other keys have been written by now, yet the result is false because the held ones were
  // not.
  if (!held_.empty()) {
    if (tell) tellShort(readLaterText);
    return false;
  }
  return true;
}

void LocalStoreManage::holdKeysReadLate() {
  for (const std::string& key : unseen_)
    if (store_->get(key)) held_.insert(key);
  unseen_.clear();
  if (!held_.empty()) tellNotice(readLaterText);
}

void LocalStoreManage::tellShort(const std::string& text) {
  // Start-up writes both records one after the other; the player needs to read it once, not
  // twice stacked, so a message while the last one still shows adds no second one.
  const double now = pf::Runtime::get().clock().now();
  // A message at 5000 ms silences others until 6100 ms. A silenced one does not move the stamp, so
  // repeated failures cannot keep the player uninformed.
  if (lastFailureShownMs_ && now - *lastFailureShownMs_ < kFailureMessageMs) return;
  lastFailureShownMs_ = now;
  GameOutlets::writeFailed(pf::tr(text));
}

void LocalStoreManage::tellNotice(const std::string& text) {
  // The notice says more than the short message would; the writes that follow at once add none.
  lastFailureShownMs_ = pf::Runtime::get().clock().now();
  GameOutlets::notice(pf::tr(text));
}

void LocalStoreManage::tellDamageOnce() {
  if (damageTold_) return;
  damageTold_ = true;
  tellNotice(damagedText);
}
