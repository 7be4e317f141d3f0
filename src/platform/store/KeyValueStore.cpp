#include "platform/store/KeyValueStore.h"

#include <chrono>
#include <cstdio>
#include <ctime>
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

bool isDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The moment a broken file was found, in the player's local time, for its new name. This is a
// file name the player may look at, not game time, so it comes from the system clock.
std::string brokenStamp() {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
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

void KeyValueStore::put(const std::string& key, nlohmann::json value) { values_[key] = std::move(value); }

std::optional<nlohmann::json> KeyValueStore::get(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool KeyValueStore::writeNow() {
  if (!ensureConnected()) return false;
  if (!exec("BEGIN IMMEDIATE")) return false;
  Statement upsert;
  bool ok = sqlite3_prepare_v2(db_,
                               "INSERT INTO store(key, value) VALUES(?1, ?2) "
                               "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                               -1, &upsert.stmt, nullptr) == SQLITE_OK;
  for (auto it = values_.begin(); ok && it != values_.end(); ++it) {
    // Texts that are not valid UTF-8 are written with replacement characters rather than
    // making the whole write fail.
    const std::string text = it->second.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    ok = sqlite3_bind_text(upsert.stmt, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT) ==
             SQLITE_OK &&
         sqlite3_bind_text(upsert.stmt, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
         sqlite3_step(upsert.stmt) == SQLITE_DONE;
    sqlite3_reset(upsert.stmt);
  }
  if (ok) ok = exec("COMMIT");
  if (!ok) {
    fail("write");
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  lastError_.clear();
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
  lastError_.clear();
  return true;
}

// Durability: write-ahead log with synchronous=FULL. A commit appends its pages to the log and
// syncs it once, so a write is on the device when writeNow() returns, and a process or power
// loss at any moment leaves either the previous or the new set of values, never a mix. A
// rollback journal gives the same guarantee but needs several syncs per commit (journal,
// database, journal removal); the log costs one.
KeyValueStore::OpenResult KeyValueStore::connect() {
  int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    fail("open");
    return OpenResult::Failed;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 1000);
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

// Values already in memory win over those on disk: when a store that could not be opened at
// first is reached later, what the game put since is newer than the file.
KeyValueStore::OpenResult KeyValueStore::loadAll() {
  Statement select;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM store", -1, &select.stmt, nullptr);
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(select.stmt);
    if (rc != SQLITE_ROW) break;
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 0));
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 1));
    if (!key || !text || values_.count(key)) continue;
    const int size = sqlite3_column_bytes(select.stmt, 1);
    nlohmann::json value = nlohmann::json::parse(text, text + size, nullptr, false);
    if (!value.is_discarded()) values_.emplace(key, std::move(value));
  }
  if (rc != SQLITE_DONE) {
    fail("read");
    return isDamage(rc) ? OpenResult::Broken : OpenResult::Failed;
  }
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
  const std::string base = file_.string() + ".broken-" + brokenStamp();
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
