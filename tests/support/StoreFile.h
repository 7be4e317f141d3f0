#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

// The save store's file read and changed behind the store's back, through a connection of its
// own, as a damaged disk, a hand edit or another program would: header-only, for any test program.

// One row the store kept aside as damaged.
struct DamagedRow {
  std::string key, found, value;
};

namespace store_file_detail {

inline std::string column(sqlite3_stmt* stmt, int i) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, i))) : std::string();
}

}  // namespace store_file_detail

// The rows of the damaged table, oldest first; none when there is no such table.
inline std::vector<DamagedRow> damagedRows(const std::filesystem::path& db) {
  std::vector<DamagedRow> rows;
  sqlite3* conn = nullptr;
  if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(conn, "SELECT key, found, value FROM damaged ORDER BY rowid", -1, &stmt, nullptr) == SQLITE_OK)
      while (sqlite3_step(stmt) == SQLITE_ROW)
        rows.push_back({store_file_detail::column(stmt, 0), store_file_detail::column(stmt, 1),
                        store_file_detail::column(stmt, 2)});
    sqlite3_finalize(stmt);
  }
  sqlite3_close(conn);
  return rows;
}

// The text stored under `key`; empty when there is none.
inline std::string storedText(const std::filesystem::path& db, const std::string& key) {
  std::string text;
  sqlite3* conn = nullptr;
  if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(conn, "SELECT value FROM store WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(stmt) == SQLITE_ROW) text = store_file_detail::column(stmt, 0);
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(conn);
  return text;
}

// Stores `text` under `key` as it is, valid JSON or not. False when the file could not be changed.
inline bool setStoredText(const std::filesystem::path& db, const std::string& key, const std::string& text) {
  sqlite3* conn = nullptr;
  bool done = false;
  if (sqlite3_open(db.c_str(), &conn) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(conn, "INSERT OR REPLACE INTO store(key, value) VALUES(?1, ?2)", -1, &stmt, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(stmt, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      done = sqlite3_step(stmt) == SQLITE_DONE;
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(conn);
  return done;
}
