#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;

namespace pf {

// One named key-value store on the device: text keys, JSON values, kept in an SQLite file
// `<dataDir>/<name>.db`. Values live in memory; writeNow() writes every key's present value
// in one transaction that is durable when it returns.
//
// Nothing here throws. A store that cannot be written (read-only folder, full disk, locked
// file) still works in memory: writeNow() returns false, lastError() says why, and the values
// are written by the next writeNow() that succeeds.
//
// Nothing is written before the file has been read once: a store that could not be read when
// it was opened (no folder, full disk, locked file) refuses every write and tries the read again
// each time, and once the read succeeds what the file holds wins over what was put before.
//
// Nothing the player saved is ever deleted. A file that is not a database, or is damaged, is
// moved aside under `<name>.db.broken-<local date and time>` and a fresh store is started, with
// one line on standard error. A value that cannot be read (not JSON, or nested deeper than
// kMaxDepth) loads as absent, and the next write moves it into the table `damaged` with its key
// and the local time it was found; keepAside() does the same for a value that reads as JSON but
// that its owner cannot use.
class KeyValueStore {
 public:
  // Far deeper than any record, far shallower than what copying a value can take on the stack.
  static constexpr int kMaxDepth = 64;
  // How long a write waits for a lock that another program holds before it fails; read by every
  // store as it connects (tests shorten it).
  static inline std::chrono::milliseconds busyTimeout{1000};

  // Always returns a store; creates `dataDir` when missing.
  static std::unique_ptr<KeyValueStore> open(const std::filesystem::path& dataDir, const std::string& name);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // A stored text as a value: nothing when it is not JSON or nested deeper than kMaxDepth.
  static std::optional<nlohmann::json> parse(std::string_view text);

  void put(const std::string& key, nlohmann::json value);
  // The value put under `key`, or the one read from the file; nothing when the key is absent
  // or its stored text could not be read.
  std::optional<nlohmann::json> get(const std::string& key) const;
  // Whether the file's values have been read (a new or damaged file counts as read: it held
  // nothing that could be lost).
  bool isRead() const { return read_; }
  // Reads the file when that has not succeeded yet. True once it has been read.
  bool read();
  // Moves the value now under `key` into the damaged table at the next write.
  void keepAside(const std::string& key);
  // Whether anything was kept aside since the store was opened: a damaged file moved away, or
  // values that could not be read.
  bool keptDamage() const { return keptDamage_; }
  // Writes every key's present value in one transaction. False when the write failed or the
  // file has not been read.
  bool writeNow();

  std::string lastError() const { return lastError_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  KeyValueStore(std::filesystem::path dataDir, std::filesystem::path file);
  enum class OpenResult { Ok, Broken, Failed };
  // A value to be moved into the damaged table with the next write.
  struct Damaged {
    std::string key;
    std::string text;
    std::string found;
  };
  bool ensureConnected();
  OpenResult connect();
  OpenResult loadAll();
  void disconnect();
  void moveAside();
  bool writeDamaged();
  bool exec(const char* sql);
  void fail(const std::string& what);

  std::filesystem::path dataDir_;
  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  bool read_ = false;
  bool keptDamage_ = false;
  std::map<std::string, nlohmann::json> values_;
  std::vector<Damaged> damaged_;
  std::string lastError_;
};

}  // namespace pf
