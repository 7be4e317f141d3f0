#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

struct sqlite3;

namespace pf {

// One named key-value store on the device: text keys, JSON values, kept in an SQLite file
// `<dataDir>/<name>.db`. Values live in memory; writeNow() writes every key's present value
// in one transaction that is durable when it returns.
//
// Nothing here throws. A store that cannot be written (no folder, read-only folder, full
// disk, locked file) still works in memory: writeNow() returns false, lastError() says why,
// and the values are written by the next writeNow() that succeeds. A file that is not a
// database, or is damaged, is moved aside (never deleted) under `<name>.db.broken-<local date
// and time>` and a fresh store is started, with one line on standard error; values read whole
// before the damage was found are kept and go into the fresh file at the next write.
class KeyValueStore {
 public:
  // Always returns a store; creates `dataDir` when missing.
  static std::unique_ptr<KeyValueStore> open(const std::filesystem::path& dataDir, const std::string& name);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  void put(const std::string& key, nlohmann::json value);
  // The value put under `key`, or the one read when the store was opened; nothing when the
  // key is absent or its stored text was not valid JSON.
  std::optional<nlohmann::json> get(const std::string& key) const;
  // Writes every key's present value in one transaction. False when the write failed.
  bool writeNow();

  std::string lastError() const { return lastError_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  KeyValueStore(std::filesystem::path dataDir, std::filesystem::path file);
  enum class OpenResult { Ok, Broken, Failed };
  OpenResult connect();
  OpenResult loadAll();
  void disconnect();
  bool ensureConnected();
  void moveAside();
  bool exec(const char* sql);
  void fail(const std::string& what);

  std::filesystem::path dataDir_;
  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  std::map<std::string, nlohmann::json> values_;
  std::string lastError_;
};

}  // namespace pf
