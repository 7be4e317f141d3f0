#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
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
class LocalStoreManage {
 public:
  static constexpr const char* defaultKey = "demo";
  // Shown to the player when a write fails; progress stays in memory for the next write.
  static inline const std::string writeFailedText = pf::N_("存档失败，请检查存储空间");

  static LocalStoreManage& instance();
  static std::shared_ptr<LocalStoreManage> instancePtr();

  LocalStoreManage();
  ~LocalStoreManage();
  LocalStoreManage(const LocalStoreManage&) = delete;
  LocalStoreManage& operator=(const LocalStoreManage&) = delete;

  // Opens the store `name` + `version` ("RIVUV1", 1 → "RIVUV11") in the runtime's data folder.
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
  // Writes every live value in its present state. False (and the player told) when it failed.
  bool flush();

 private:
  // How long the failed-save message stays on screen.
  static constexpr double kFailureMessageMs = 1100;
  void tellWriteFailed();
  std::optional<double> lastFailureShownMs_;
  std::unique_ptr<pf::KeyValueStore> store_;
  std::string storeName_;
  std::map<std::string, std::function<std::optional<nlohmann::json>()>> live_;
};
