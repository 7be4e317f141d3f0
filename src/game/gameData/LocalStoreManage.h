#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "game/gameData/GameDataCore.h"
#include "platform/assets/MessageCatalogue.h"

namespace pf {
class KeyValueStore;
}

// The game's one local save store. save() hands the store a live record: every later flush()
// writes each record's present state, so changes made between write points reach the device
// with the next write.
//
// Saved progress is never written over unseen. When the store cannot be read at start (a full
// disk, a folder out of reach), the records play on fresh in memory, nothing is written, and
// every write point tries the read again. Once it succeeds, a key the store already held keeps
// its saved value for the rest of the run (the next start continues it) and the player is told;
// the other keys are written from then on.
//
// A value that cannot be read whole is kept aside in the store's damaged table, never dropped,
// and the player is told once that a damaged save was kept.
class LocalStoreManage {
 public:
  static constexpr const char* defaultKey = "demo";
  // Shown to the player when a write fails; progress stays in memory for the next write.
  static inline const std::string writeFailedText = pf::N_("存档失败，请检查存储空间");
  // Shown when the saved progress cannot be read: this run is not saved until it can be.
  static inline const std::string unreadableText = pf::N_("暂时读不到存档，本次进度无法保存");
  // Shown once the saved progress could be read after all: it is kept for the next start.
  static inline const std::string readLaterText = pf::N_("已读到原有存档，重新启动游戏即可继续");
  // Shown once when a saved value was damaged and has been kept aside.
  static inline const std::string damagedText = pf::N_("存档有损坏，已另行保存，损坏部分重新开始");

  static LocalStoreManage& instance();
  static std::shared_ptr<LocalStoreManage> instancePtr();

  LocalStoreManage();
  ~LocalStoreManage();
  LocalStoreManage(const LocalStoreManage&) = delete;
  LocalStoreManage& operator=(const LocalStoreManage&) = delete;

  // Opens the store `name` + `version` ("RIVUV1", 1 → "RIVUV11") in the runtime's data folder,
  // and tells the player when it could not be read or held damage.
  void init(const std::string& name, int version);
  const std::string& storeName() const { return storeName_; }
  bool isOpen() const { return store_ != nullptr; }

  // Keeps the live record under `key` and writes the store. The store holds the record only as
  // long as somebody else does: a record thrown away keeps its last written state.
  bool save(const std::shared_ptr<const GameDataCore>& record, const std::string& key = defaultKey);
  // The same for any value that can describe itself as saved.
  bool save(std::function<nlohmann::json()> live, const std::string& key = defaultKey);
  // The value under `key` as it was when the store was opened, or as put since.
  std::optional<nlohmann::json> load(const std::string& key = defaultKey) const;
  // Merges the value under `key` into `record`; a value that the record could not use whole is
  // kept aside. False when there was no value.
  bool loadInto(GameDataCore& record, const std::string& key = defaultKey);
  // Hands the value under `key` to `use`, which takes it whole or not at all; a value it cannot
  // use is kept aside, and the player told. False when there was no value it could use.
  bool loadWhole(const std::string& key, const std::function<bool(const nlohmann::json&)>& use);
  // Writes every live value in its present state. False (and the player told) when it failed or
  // the store could not be read yet.
  bool flush();
  // The same without the short message on failure: for the writes that come with every move,
  // which would otherwise repeat it; the next write point tells.
  bool flushQuietly();

 private:
  using LiveValue = std::function<std::optional<nlohmann::json>()>;
  bool saveLive(LiveValue live, const std::string& key);
  bool write(bool tell);
  // How long the short store messages stay on screen.
  static constexpr double kFailureMessageMs = 1100;
  // A short message, told once while the last one still shows.
  void tellShort(const std::string& text);
  // A notice that stays until the player taps it.
  void tellNotice(const std::string& text);
  void tellDamageOnce();
  // After a late read: keys saved before it that the store held keep their saved value.
  void holdKeysReadLate();
  std::optional<double> lastFailureShownMs_;
  bool damageTold_ = false;
  std::unique_ptr<pf::KeyValueStore> store_;
  std::string storeName_;
  std::map<std::string, LiveValue> live_;
  std::set<std::string> unseen_;  // keys saved while the store was still unread
  std::set<std::string> held_;    // keys whose saved value this run must not replace
};
