#include "platform/store/KeyValueStore.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>
#include <utility>

#include <sqlite3.h>

namespace pf {

namespace {

// Finalizes a prepared statement on every path out of a function.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(stmt); }
};

bool bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
  return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

bool isDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The player's local time, for the names and notes of what was kept aside. This is a moment
// the player may look up, not game time, so it comes from the system clock.
std::string localTime(const char* format) {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, format, &tm);
  return buf;
}

// Whether the brackets of a JSON text nest deeper than `limit`. Strings are skipped, so a
// bracket inside a text does not count.
bool nestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// Header fields that SQLite only checks by refusing: a write version above 2 opens the file
// read-only for ever, a read version above 2 or a schema format above 4 not at all. Such a file
// is as damaged as one with broken pages.
bool headerIsDamaged(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[100];
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;  // short files: SQLite's own checks
  if (std::memcmp(h, "SQLite format 3", 16) != 0) return false;
  const std::uint32_t schemaFormat = std::uint32_t{h[44]} << 24 | std::uint32_t{h[45]} << 16 | std::uint32_t{h[46]} << 8 | h[47];
  return h[18] > 2 || h[19] > 2 || schemaFormat > 4;
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path dataDir, std::filesystem::path file)
    : dataDir_(std::move(dataDir)), file_(std::move(file)) {}

KeyValueStore::~KeyValueStore() { disconnect(); }

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::filesystem::path& dataDir, const std::string& name) {
  std::unique_ptr<KeyValueStore> store(new KeyValueStore(dataDir, dataDir / (name + ".db")));
  store->ensureConnected();
  return store;
}

std::optional<nlohmann::json> KeyValueStore::parse(std::string_view text) {
  if (nestsDeeperThan(text, kMaxDepth)) return std::nullopt;
  nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

void KeyValueStore::put(const std::string& key, nlohmann::json value) { values_[key] = std::move(value); }

std::optional<nlohmann::json> KeyValueStore::get(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool KeyValueStore::read() { return read_ || ensureConnected(); }

void KeyValueStore::keepAside(const std::string& key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  damaged_.push_back({key, it->second.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                      localTime("%Y-%m-%d %H:%M:%S")});
  values_.erase(it);
  keptDamage_ = true;
}

bool KeyValueStore::writeNow() {
  if (!read()) return false;
  if (!exec("BEGIN IMMEDIATE")) return false;
  Statement upsert;
  bool ok = writeDamaged() && sqlite3_prepare_v2(db_,
                                                 "INSERT INTO store(key, value) VALUES(?1, ?2) "
                                                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                                 -1, &upsert.stmt, nullptr) == SQLITE_OK;
  for (auto it = values_.begin(); ok && it != values_.end(); ++it) {
    // Texts that are not valid UTF-8 are written with replacement characters rather than
    // making the whole write fail.
    const std::string text = it->second.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    ok = bindText(upsert.stmt, 1, it->first) && bindText(upsert.stmt, 2, text) && sqlite3_step(upsert.stmt) == SQLITE_DONE;
    sqlite3_reset(upsert.stmt);
  }
  if (ok) ok = exec("COMMIT");
  if (!ok) {
    fail("write");
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  damaged_.clear();
  lastError_.clear();
  return true;
}

// In the write's own transaction, so that a value leaves the store only together with its
// arrival in the damaged table. A value that nobody put again leaves the store; one that was put
// again is replaced by the write that follows.
bool KeyValueStore::writeDamaged() {
  if (damaged_.empty()) return true;
  if (sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS damaged(key TEXT NOT NULL, found TEXT NOT NULL, value TEXT)",
                   nullptr, nullptr, nullptr) != SQLITE_OK)
    return false;
  Statement insert, remove;
  if (sqlite3_prepare_v2(db_, "INSERT INTO damaged(key, found, value) VALUES(?1, ?2, ?3)", -1, &insert.stmt,
                         nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM store WHERE key = ?1", -1, &remove.stmt, nullptr) != SQLITE_OK)
    return false;
  for (const Damaged& d : damaged_) {
    bool ok = bindText(insert.stmt, 1, d.key) && bindText(insert.stmt, 2, d.found) && bindText(insert.stmt, 3, d.text) &&
              sqlite3_step(insert.stmt) == SQLITE_DONE;
    sqlite3_reset(insert.stmt);
    if (ok && !values_.count(d.key)) {
      ok = bindText(remove.stmt, 1, d.key) && sqlite3_step(remove.stmt) == SQLITE_DONE;
      sqlite3_reset(remove.stmt);
    }
    if (!ok) return false;
  }
  return true;
}

bool KeyValueStore::ensureConnected() {
  if (db_) return true;
  std::error_code ec;
  std::filesystem::create_directories(dataDir_, ec);
  if (ec) {
    lastError_ = "cannot create " + dataDir_.string() + ": " + ec.message();
    return false;
  }
  OpenResult r = connect();
  if (r == OpenResult::Broken) {
    disconnect();
    moveAside();
    if (!lastError_.empty()) return false;
    r = connect();
  }
  if (r != OpenResult::Ok) {
    disconnect();
    return false;
  }
  read_ = true;
  lastError_.clear();
  return true;
}

// Durability: write-ahead log with synchronous=FULL. A commit appends its pages to the log and
// syncs it once, so a write is on the device when writeNow() returns, and a process or power
// loss at any moment leaves either the previous or the new set of values, never a mix. A
// rollback journal gives the same guarantee but needs several syncs per commit (journal,
// database, journal removal); the log costs one.
KeyValueStore::OpenResult KeyValueStore::connect() {
  std::error_code ec;
  if (std::filesystem::exists(file_, ec) && headerIsDamaged(file_)) {
    lastError_ = "damaged: the file's header cannot be used";
    return OpenResult::Broken;
  }
  int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    fail("open");
    return OpenResult::Failed;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout.count()));
  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                          "CREATE TABLE IF NOT EXISTS store(key TEXT PRIMARY KEY NOT NULL, value TEXT)"}) {
    rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      fail("open");
      return isDamage(rc) ? OpenResult::Broken : OpenResult::Failed;
    }
  }
  {
    Statement check;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check.stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check.stmt);
    if (rc != SQLITE_ROW) {
      fail("check");
      return isDamage(rc) ? OpenResult::Broken : OpenResult::Failed;
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
    if (!verdict || std::string(verdict) != "ok") {
      lastError_ = "damaged: " + std::string(verdict ? verdict : "?");
      return OpenResult::Broken;
    }
  }
  return loadAll();
}

// The whole file is read before any of it is used, so a read that fails half-way leaves the
// store unread. What the file holds wins over what was put before it could be read.
KeyValueStore::OpenResult KeyValueStore::loadAll() {
  std::map<std::string, nlohmann::json> found;
  std::vector<Damaged> unreadable;
  Statement select;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM store", -1, &select.stmt, nullptr);
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(select.stmt);
    if (rc != SQLITE_ROW) break;
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 0));
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 1));
    if (!key || !text) continue;
    const std::string_view stored(text, static_cast<std::size_t>(sqlite3_column_bytes(select.stmt, 1)));
    if (auto value = parse(stored)) found.emplace(key, std::move(*value));
    else unreadable.push_back({key, std::string(stored), localTime("%Y-%m-%d %H:%M:%S")});
  }
  if (rc != SQLITE_DONE) {
    fail("read");
    return isDamage(rc) ? OpenResult::Broken : OpenResult::Failed;
  }
  for (auto& [key, value] : found) values_[key] = std::move(value);
  if (!unreadable.empty()) keptDamage_ = true;
  for (auto& d : unreadable) damaged_.push_back(std::move(d));
  return OpenResult::Ok;
}

void KeyValueStore::disconnect() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// The broken file keeps everything it held under a dated name, for whoever wants to look at
// it. Its write-ahead log goes with it (replayed onto a fresh file it would corrupt that one);
// the shared-memory index holds no data and is rebuilt, so it is removed.
void KeyValueStore::moveAside() {
  const std::string base = file_.string() + ".broken-" + localTime("%Y%m%d-%H%M%S");
  std::filesystem::path target = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  std::filesystem::rename(file_, target, ec);
  if (ec) {
    lastError_ = "cannot move damaged store aside: " + ec.message();
    return;
  }
  const std::filesystem::path wal = file_.string() + "-wal";
  if (std::filesystem::exists(wal, ec)) std::filesystem::rename(wal, target.string() + "-wal", ec);
  std::filesystem::remove(file_.string() + "-shm", ec);
  std::fprintf(stderr, "save store %s was damaged; moved it to %s and started a fresh one\n", file_.c_str(),
               target.c_str());
  keptDamage_ = true;
  lastError_.clear();
}

bool KeyValueStore::exec(const char* sql) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  fail(sql);
  return false;
}

void KeyValueStore::fail(const std::string& what) {
  lastError_ = what + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
}

}  // namespace pf
