#include "platform/store/KeyValueStore.h"

#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/resource.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "support/ScopedValue.h"
#include "support/StoreFile.h"
#include "support/TempDir.h"

namespace pf {
namespace {

using nlohmann::json;

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

void setByte(const std::filesystem::path& p, std::size_t at, char value) {
  std::string bytes = readFile(p);
  bytes.at(at) = value;
  writeFile(p, bytes);
}

std::vector<std::filesystem::path> brokenCopies(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("SAVE.db.broken-", 0) == 0 && name.find("-wal") == std::string::npos) found.push_back(entry.path());
  }
  return found;
}

const json kRecord = json::parse(R"({
  "level": 12, "gold": -3, "ratio": 150.7, "big": 4294967296, "music": true, "sound": false,
  "name": "玩家一号", "stars": [3, null, 1, null], "empty": [],
  "map": {"open": [1, 2, {"deep": {"deeper": "底"}}], "none": null}
})");

TEST(KeyValueStore, WrittenValuesComeBackWholeAfterReopen) {
  TempDir dir;
  {
    auto store = KeyValueStore::open(dir.path() / "new" / "folder", "SAVE");
    EXPECT_EQ(store->file(), dir.path() / "new" / "folder" / "SAVE.db");
    EXPECT_FALSE(store->get("demo"));
    store->put("USER_DATA", kRecord);
    store->put("demo", json{{"n", 1}});
    ASSERT_TRUE(store->writeNow()) << store->lastError();
    // A change after the write is written by the next write alone.
    json changed = kRecord;
    changed["map"]["open"][0] = 99;
    store->put("USER_DATA", changed);
    ASSERT_TRUE(store->writeNow());
  }
  auto store = KeyValueStore::open(dir.path() / "new" / "folder", "SAVE");
  json expected = kRecord;
  expected["map"]["open"][0] = 99;
  ASSERT_TRUE(store->get("USER_DATA"));
  EXPECT_EQ(*store->get("USER_DATA"), expected);
  EXPECT_EQ(*store->get("demo"), (json{{"n", 1}}));
  EXPECT_TRUE(store->get("USER_DATA")->at("ratio").is_number_float());
  EXPECT_FALSE(store->get("other"));
}

TEST(KeyValueStore, PutWithoutWriteIsNotOnDisk) {
  TempDir dir;
  {
    auto store = KeyValueStore::open(dir.path(), "SAVE");
    store->put("written", 1);
    ASSERT_TRUE(store->writeNow());
    store->put("only-in-memory", 2);
    store->put("written", 3);
    EXPECT_EQ(*store->get("only-in-memory"), 2);
  }
  auto store = KeyValueStore::open(dir.path(), "SAVE");
  EXPECT_FALSE(store->get("only-in-memory"));
  EXPECT_EQ(*store->get("written"), 1);
}

TEST(KeyValueStore, TextThatIsNotUtf8IsStillWritten) {
  TempDir dir;
  {
    auto store = KeyValueStore::open(dir.path(), "SAVE");
    store->put("k", json{{"name", std::string("ab\xff\xfe")}});
    ASSERT_TRUE(store->writeNow()) << store->lastError();
  }
  auto store = KeyValueStore::open(dir.path(), "SAVE");
  ASSERT_TRUE(store->get("k"));
  EXPECT_EQ(store->get("k")->at("name").get<std::string>().substr(0, 2), "ab");
}

// A value that cannot be read (not JSON, cut short, nested beyond any record) loads as absent
// and is never lost: the next write moves it, with its key and the time, into the damaged table.
TEST(KeyValueStore, ValuesThatCannotBeReadAreKeptAsideAtTheNextWrite) {
  TempDir dir;
  const auto db = dir.path() / "SAVE.db";
  {
    auto store = KeyValueStore::open(dir.path(), "SAVE");
    store->put("good", json{{"a", 1}});
    ASSERT_TRUE(store->writeNow());
  }
  const std::string deep = std::string(60000, '[') + std::string(60000, ']');
  const std::string atTheLimit =
      std::string(KeyValueStore::kMaxDepth, '[') + std::string(KeyValueStore::kMaxDepth, ']');
  ASSERT_TRUE(setStoredText(db, "bad", R"({"gold": 10161, "b")"));
  ASSERT_TRUE(setStoredText(db, "deep", deep));
  ASSERT_TRUE(setStoredText(db, "limit", atTheLimit));

  auto store = KeyValueStore::open(dir.path(), "SAVE");
  EXPECT_EQ(*store->get("good"), (json{{"a", 1}}));
  EXPECT_FALSE(store->get("bad"));
  EXPECT_FALSE(store->get("deep"));
  EXPECT_TRUE(store->get("limit")) << "as deep as a value may be";
  EXPECT_TRUE(store->keptDamage());
  EXPECT_TRUE(damagedRows(db).empty()) << "nothing is written before the next write";

  store->put("bad", json{{"fresh", true}});
  ASSERT_TRUE(store->writeNow()) << store->lastError();
  const auto rows = damagedRows(db);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].key, "bad");
  EXPECT_EQ(rows[0].value, R"({"gold": 10161, "b")");
  EXPECT_EQ(rows[1].key, "deep");
  EXPECT_EQ(rows[1].value, deep);
  EXPECT_EQ(rows[0].found.size(), std::string("2026-12-24 10:11:12").size()) << rows[0].found;

  // Kept aside once: the next start finds the fresh value and nothing damaged.
  auto again = KeyValueStore::open(dir.path(), "SAVE");
  EXPECT_FALSE(again->keptDamage());
  EXPECT_EQ(*again->get("bad"), (json{{"fresh", true}}));
  EXPECT_FALSE(again->get("deep"));
  again->put("deep", 1);
  ASSERT_TRUE(again->writeNow());
  EXPECT_EQ(damagedRows(db).size(), 2u);
}

// A value that reads as JSON but that its owner cannot use is kept aside on request.
TEST(KeyValueStore, AReadableValueIsKeptAsideOnRequest) {
  TempDir dir;
  {
    auto store = KeyValueStore::open(dir.path(), "SAVE");
    store->put("demo", json{{"gold", "10161"}});
    ASSERT_TRUE(store->writeNow());
  }
  auto store = KeyValueStore::open(dir.path(), "SAVE");
  EXPECT_FALSE(store->keptDamage());
  store->keepAside("demo");
  store->keepAside("never-stored");
  EXPECT_TRUE(store->keptDamage());
  store->put("demo", json{{"gold", 0}});
  ASSERT_TRUE(store->writeNow());
  const auto rows = damagedRows(dir.path() / "SAVE.db");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].key, "demo");
  EXPECT_EQ(json::parse(rows[0].value), (json{{"gold", "10161"}}));
  EXPECT_EQ(*KeyValueStore::open(dir.path(), "SAVE")->get("demo"), (json{{"gold", 0}}));
}

// Until the file has been read once, nothing may be written over it: values put before the
// read were made without knowing what it holds. Here the folder is out of reach at first (a
// file stands where it should be), then comes back with the saved progress in it.
TEST(KeyValueStore, AStoreNotYetReadIsNeverWrittenOver) {
  TempDir dir;
  const auto saved = dir.path() / "saved";
  {
    auto store = KeyValueStore::open(saved, "SAVE");
    store->put("demo", json{{"gold", 10161}});
    ASSERT_TRUE(store->writeNow());
  }
  const auto place = dir.path() / "place";
  writeFile(place, "in the way");
  auto store = KeyValueStore::open(place, "SAVE");
  EXPECT_FALSE(store->isRead());
  store->put("demo", json{{"gold", 10001}});
  store->put("other", 5);
  EXPECT_FALSE(store->writeNow());
  EXPECT_FALSE(store->lastError().empty());
  EXPECT_FALSE(store->read());

  std::filesystem::remove(place);
  std::filesystem::rename(saved, place);
  ASSERT_TRUE(store->read()) << store->lastError();
  EXPECT_EQ(*store->get("demo"), (json{{"gold", 10161}})) << "what the file holds wins";
  EXPECT_EQ(*store->get("other"), 5) << "a key the file lacks keeps what was put";
  ASSERT_TRUE(store->writeNow()) << store->lastError();
  auto reopened = KeyValueStore::open(place, "SAVE");
  EXPECT_EQ(*reopened->get("demo"), (json{{"gold", 10161}}));
  EXPECT_EQ(*reopened->get("other"), 5);
}

// Damage found at open: the file is kept under a dated name with its bytes untouched, and a
// fresh, writable store takes its place.
TEST(KeyValueStore, DamagedFileIsMovedAsideAndAFreshStoreOpened) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path& db)> damage;
  };
  const std::vector<Case> cases = {
      {"text, not a database", [](const auto& db) { writeFile(db, std::string(3000, 'x') + "not a database"); }},
      {"pages overwritten",
       [](const auto& db) {
         std::string bytes = readFile(db);
         for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
         writeFile(db, bytes);
       }},
      {"cut in half",
       [](const auto& db) {
         const std::string bytes = readFile(db);
         writeFile(db, bytes.substr(0, bytes.size() / 2));
       }},
      // Header bytes that would open the file read-only, or not at all, for ever.
      {"write version byte", [](const auto& db) { setByte(db, 18, 3); }},
      {"schema format byte", [](const auto& db) { setByte(db, 47, 0x42); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    {
      auto store = KeyValueStore::open(dir.path(), "SAVE");
      for (int i = 0; i < 40; ++i) store->put("key" + std::to_string(i), json{{"payload", std::string(900, 'a' + i % 26)}});
      ASSERT_TRUE(store->writeNow());
    }
    const auto dbPath = dir.path() / "SAVE.db";
    c.damage(dbPath);
    const std::string damaged = readFile(dbPath);

    testing::internal::CaptureStderr();
    auto store = KeyValueStore::open(dir.path(), "SAVE");
    const std::string err = testing::internal::GetCapturedStderr();

    const auto copies = brokenCopies(dir.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readFile(copies[0]), damaged);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(copies[0].filename().string()), std::string::npos) << err;
    EXPECT_FALSE(store->get("key0"));
    EXPECT_TRUE(store->isRead());
    EXPECT_TRUE(store->keptDamage());
    store->put("after", 1);
    EXPECT_TRUE(store->writeNow()) << store->lastError();
  }
}

TEST(KeyValueStore, SecondDamageOnTheSameSecondGetsItsOwnName) {
  TempDir dir;
  for (int i = 0; i < 2; ++i) {
    writeFile(dir.path() / "SAVE.db", std::string(2000, static_cast<char>('p' + i)));
    testing::internal::CaptureStderr();
    KeyValueStore::open(dir.path(), "SAVE");
    testing::internal::GetCapturedStderr();
  }
  EXPECT_EQ(brokenCopies(dir.path()).size(), 2u);
}

// The folder cannot be made (a file stands where it should be): nothing is raised, the values
// stay readable, and once the way is clear the next write lands them.
TEST(KeyValueStore, WriteFailsWhileTheFolderCannotBeMadeAndSucceedsLater) {
  TempDir dir;
  const auto blocker = dir.path() / "blocker";
  writeFile(blocker, "a file, not a folder");
  auto store = KeyValueStore::open(blocker / "saves", "SAVE");
  store->put("USER_DATA", kRecord);
  EXPECT_FALSE(store->writeNow());
  EXPECT_FALSE(store->lastError().empty());
  EXPECT_EQ(*store->get("USER_DATA"), kRecord);

  std::filesystem::remove(blocker);
  ASSERT_TRUE(store->writeNow()) << store->lastError();
  EXPECT_TRUE(store->lastError().empty());
  EXPECT_EQ(*KeyValueStore::open(blocker / "saves", "SAVE")->get("USER_DATA"), kRecord);
}

// A full disk, made real with a file-size limit (root is not stopped by permissions, but the
// kernel refuses writes beyond RLIMIT_FSIZE for everyone).
TEST(KeyValueStore, WriteFailsOnAFullDiskAndKeepsTheValuesForTheNextWrite) {
  TempDir dir;
  auto store = KeyValueStore::open(dir.path(), "SAVE");
  store->put("small", 1);
  ASSERT_TRUE(store->writeNow());

  const json big = {{"payload", std::string(300 * 1024, 'z')}};
  store->put("big", big);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit tight = saved;
  tight.rlim_cur = 64 * 1024;
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  const bool written = store->writeNow();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  EXPECT_FALSE(store->lastError().empty());
  EXPECT_EQ(*store->get("big"), big);
  EXPECT_FALSE(KeyValueStore::open(dir.path(), "SAVE")->get("big"));

  ASSERT_TRUE(store->writeNow()) << store->lastError();
  EXPECT_EQ(*KeyValueStore::open(dir.path(), "SAVE")->get("big"), big);
}

// A write that fails half way (a value the file refuses, after another was already written in
// the same transaction) takes none of its values to the file and keeps none of it open: the
// file is free for others at once, and the next write puts everything.
TEST(KeyValueStore, AWriteThatFailsHalfWayLeavesNoTransactionOpen) {
  TempDir dir;
  auto store = KeyValueStore::open(dir.path(), "SAVE");
  store->put("a", 1);
  ASSERT_TRUE(store->writeNow());

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / "SAVE.db").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other,
                         "CREATE TRIGGER refuse BEFORE INSERT ON store WHEN NEW.key = 'b' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  store->put("a", 2);
  store->put("b", 3);
  EXPECT_FALSE(store->writeNow());
  EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; DROP TRIGGER refuse; COMMIT", nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(other);
  sqlite3_close(other);
  EXPECT_EQ(*KeyValueStore::open(dir.path(), "SAVE")->get("a"), 1);

  ASSERT_TRUE(store->writeNow()) << store->lastError();
  auto reopened = KeyValueStore::open(dir.path(), "SAVE");
  EXPECT_EQ(*reopened->get("a"), 2);
  EXPECT_EQ(*reopened->get("b"), 3);
}

// Another program holding the file locked: the write gives up, reports it, and works later.
TEST(KeyValueStore, WriteFailsWhileTheFileIsLocked) {
  ScopedValue shortWait(KeyValueStore::busyTimeout, std::chrono::milliseconds(20));
  TempDir dir;
  auto store = KeyValueStore::open(dir.path(), "SAVE");
  store->put("k", 1);
  ASSERT_TRUE(store->writeNow());

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / "SAVE.db").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->put("k", 2);
  EXPECT_FALSE(store->writeNow());
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_EQ(*store->get("k"), 2);
  ASSERT_TRUE(store->writeNow());
  EXPECT_EQ(*KeyValueStore::open(dir.path(), "SAVE")->get("k"), 2);
}

}  // namespace
}  // namespace pf
