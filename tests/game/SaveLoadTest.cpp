/*
 * Builds the JSON of a played game and checks what the live records hold after that JSON, whole or
 * altered, is loaded again. The first tests stay in memory with toJson and loadData. The StoreTest
 * ones go through LocalStoreManage to a folder on disk and look at the result through a second
 * store opened on the same folder. A restart is acted out by resetting the game, starting the
 * runtime on that folder again and running startUp, which must load the records before it saves
 * them and play only at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include "GameFixture.h"
#include "game/gameData/GameData.h"
#include "game/gameData/LocalStoreManage.h"
#include "game/gameData/UserData.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/KeyValueStore.h"
#include "support/StoreFile.h"

namespace {

using nlohmann::json;

using SaveLoadTest = GameFixture;

// A record as a player who finished a few levels would have saved it.
json savedGame() {
  // The reset at the start gives every caller the same record, and the one at the end leaves the
  // live records fresh, so that whatever a test finds after loadData came from the JSON.
  GameReset::resetAll();
  GameData& data = GameData::instance();
  // Starting play creates the five maps that the lines below index, and it gives a new player
  // 10000 gold, so the test's own values have to be set after it.
  data.onPlay();
  data.gold = 4321;
  data.level = 57;
  data.keyID = 900;
  // Writing to index 2 of an empty list fills the places before it with absent entries, which are
  // saved as null: [null, null, 44].
  data.setEntry(data.tjNumList, 2, 44);
  data.setEntry(data.chengData, 3, 1);
  data.levelData[0]->lastLevel = 2;
  // Levels are asked for by number from 1, so this one is levelList[0] in the JSON. Its three
  // stars are the value many cases below use to prove that the first map loaded.
  data.levelData[0]->getLevelData(1)->setStartLevel(3);
  json saved = data.toJson();
  GameReset::resetAll();
  return saved;
}

TEST_F(SaveLoadTest, ARecordIsSavedAsItsFieldsByNameWithoutTheReferences) {
  json saved = savedGame();
  EXPECT_EQ(saved["gold"], 4321);
  EXPECT_EQ(saved["tjNumList"], json::parse("[null, null, 44]"));
  EXPECT_EQ(saved["chengData"], json::parse("[null, null, null, 1]"));
  ASSERT_EQ(saved["levelData"].size(), 5u);
  EXPECT_EQ(saved["levelData"][0]["lastLevel"], 2);
  EXPECT_EQ(saved["levelData"][0]["levelList"][0]["starLevelNum"], 1);
  EXPECT_FALSE(saved.contains("myBigLevelDataParameter"));
  EXPECT_FALSE(saved.contains("myNextLevelDataParameter"));

  // Loading into fresh records and writing them out again must give the same JSON. A field that is
  // written but not read back shows up here as soon as its saved value differs from its fresh one.
  GameData::instance().loadData(saved);
  EXPECT_EQ(GameData::instance().toJson(), saved);
}

// One alteration of the saved game: change edits the JSON in place, check looks at the live record
// after the load, and whole is the answer expected from loadedWhole.
struct MergeCase {
  const char* name;
  std::function<void(json&)> change;
  std::function<void(const GameData&)> check;
  bool whole = true;  // every saved value could be used
};

// The merge works value by value: an unusable one leaves its field at the fresh state while its
// neighbours still load. The cases also separate what merely is missing or unknown, which keeps
// the load whole, from what had to be thrown away.
TEST_F(SaveLoadTest, SavedRecordsMergeFieldByField) {
  const MergeCase cases[] = {
      {"everything", [](json&) {},
       [](const GameData& d) {
         EXPECT_EQ(d.gold, 4321);
         EXPECT_EQ(d.level, 57) << "the game layer, not the record, puts the level back to 1";
         EXPECT_EQ(d.keyID, 900);
         EXPECT_EQ(d.levelData.at(0)->lastLevel, 2);
         EXPECT_EQ(d.levelData.at(0)->getLevelData(1)->starLevel, 3);
         // The record holds no such reference, so after a load it is null even though the maps
         // themselves are back.
         EXPECT_EQ(d.myBigLevelDataParameter, nullptr);
       }},
      {"no claimed list", [](json& s) { s.erase("chengData"); },
       [](const GameData& d) {
         // A field missing from the JSON keeps its fresh state and is not counted as damage, so
         // this case expects a whole load.
         EXPECT_TRUE(d.chengData.empty());
         EXPECT_EQ(d.gold, 4321);
       }},
      {"an unknown field", [](json& s) { s["somethingNew"] = {{"a", 1}}; },
       [](const GameData& d) { EXPECT_EQ(d.gold, 4321); }},
      {"a text where a number belongs", [](json& s) { s["gold"] = "lots"; },
       [](const GameData& d) {
         // Gold ends at 0, the value of a fresh record, and not at the 10000 of a new game,
         // because loadData does not start play.
         EXPECT_EQ(d.gold, 0);
         EXPECT_EQ(d.keyID, 900);
       }, false},
      {"a number where a flag belongs", [](json& s) { s["isNewGame"] = 1; },
       [](const GameData& d) { EXPECT_FALSE(d.isNewGame); }, false},
      {"a fraction into a whole number", [](json& s) { s["gold"] = 12.9; },
       [](const GameData& d) { EXPECT_EQ(d.gold, 12); }},
      {"a number beyond the integer range", [](json& s) { s["gold"] = 1e12; },
       [](const GameData& d) { EXPECT_EQ(d.gold, 0); }, false},
      // Values the game can never have made are skipped like values of the wrong type.
      {"gold below zero", [](json& s) { s["gold"] = -5; }, [](const GameData& d) { EXPECT_EQ(d.gold, 0); }, false},
      {"a serial at the integer limit", [](json& s) { s["keyID"] = 2147483647; },
       [](const GameData& d) { EXPECT_EQ(d.keyID, 0) << "serials only order one level's cards"; }, false},
      {"a frontier beyond the map", [](json& s) { s["levelData"][0]["lastLevel"] = 2147483647; },
       [](const GameData& d) {
         // Only the one bad value is dropped: the map's frontier returns to 0 while the stars
         // stored in the same map survive.
         EXPECT_EQ(d.levelData[0]->lastLevel, 0);
         EXPECT_EQ(d.levelData[0]->getLevelData(1)->starLevel, 3);
       }, false},
      {"stars beyond three", [](json& s) { s["levelData"][0]["levelList"][1]["starLevel"] = 2147483647; },
       [](const GameData& d) {
         // The total is 3 for level 1 plus 0 for level 2. Had the huge value been kept, adding 3
         // to 2147483647 would leave the 32-bit range.
         EXPECT_EQ(d.levelData[0]->getLevelData(2)->starLevel, 0);
         EXPECT_EQ(d.levelData[0]->getAllStar(), 3);
       }, false},
      {"more maps and levels than there are",
       [](json& s) {
         // Both additions are copies of valid entries, so nothing but their place, sixth map and
         // twenty-first level, makes them unusable.
         s["levelData"].push_back(s["levelData"][0]);
         s["levelData"][0]["levelList"].push_back(s["levelData"][0]["levelList"][0]);
       },
       [](const GameData& d) {
         EXPECT_EQ(d.levelData.size(), 5u);
         EXPECT_EQ(d.levelData[0]->levelList.size(), 20u);
         EXPECT_EQ(d.levelData[0]->getLevelData(1)->starLevel, 3);
       }, false},
      {"numbers out of place", [](json& s) {
         // These numbers contradict the places where they stand. The place wins, since looking up
         // maps and levels by index relies on the two agreeing.
         s["levelData"][2]["bigLevel"] = -2147483648;
         s["levelData"][3]["bigLevel"] = 1;
         s["levelData"][3]["levelList"][4]["level"] = 2147483647;
       },
       [](const GameData& d) {
         EXPECT_EQ(d.levelData[2]->bigLevel, 2) << "a map's place is its number";
         EXPECT_FALSE(d.levelData[2]->isUnlock());
         EXPECT_EQ(d.levelData[3]->bigLevel, 3);
         // Index 4 of the list is level 5 of its map, and map 3 follows three maps of 20 levels,
         // so the id is 3 * 20 + 5 = 65.
         EXPECT_EQ(d.levelData[3]->getLevelData(5)->getLevelID(), 65);
       }, false},
      {"a record where a list belongs", [](json& s) { s["levelData"] = {{"bigLevel", 0}}; },
       [](const GameData& d) {
         // The double braces in this case make a JSON object with the one key bigLevel, not an
         // array, so there is no list to take maps from.
         ASSERT_EQ(d.levelData.size(), 5u) << "maps the record lost come back fresh";
         EXPECT_EQ(d.levelData[0]->lastLevel, 0);
         EXPECT_EQ(d.gold, 4321);
       }, false},
      {"maps missing at the end", [](json& s) { s["levelData"].erase(3); s["levelData"].erase(3); s["levelData"][0]["levelList"].erase(19); },
       [](const GameData& d) {
         // Erasing index 3 twice removes maps 3 and 4, because the last one moves down after the
         // first erase. The loader fills the missing tail with fresh maps and still calls the
         // record whole, as nothing stored was rejected.
         ASSERT_EQ(d.levelData.size(), 5u);
         EXPECT_EQ(d.levelData[0]->lastLevel, 2);
         EXPECT_EQ(d.levelData[4]->bigLevel, 4);
         EXPECT_EQ(d.levelData[4]->startUnLockLevel, 200);
         ASSERT_NE(d.levelData[0]->getLevelData(20), nullptr);
         EXPECT_EQ(d.levelData[0]->getLevelData(20)->getLevelID(), 20);
       }},
      {"a list where a record belongs", [](json& s) { s["levelData"][0] = json::array({1, 2}); },
       [](const GameData& d) {
         // The fresh map takes the place of the broken one instead of being left out, otherwise
         // map 1 would slide to index 0 and lose its number.
         ASSERT_EQ(d.levelData.size(), 5u);
         EXPECT_EQ(d.levelData[0]->lastLevel, 0) << "a broken map record is a fresh map in its place";
         EXPECT_EQ(d.levelData[0]->bigLevel, 0);
         EXPECT_EQ(d.levelData[1]->bigLevel, 1);
       }, false},
      {"absent entries keep every index", [](json& s) { s["tjNumList"] = json::parse("[null, \"x\", 3, null, 8]"); },
       [](const GameData& d) {
         // The text at index 1 turns into an absent entry like the nulls around it. If it were
         // removed, the 3 would move to index 1 and getTJNum(2) would give another answer.
         ASSERT_EQ(d.tjNumList.size(), 5u);
         EXPECT_FALSE(d.tjNumList[1].has_value());
         EXPECT_EQ(d.getTJNum(2), 3);
         EXPECT_EQ(d.getTJNum(4), 8);
       }, false},
      {"an absent level record", [](json& s) { s["levelData"][0]["levelList"][4] = nullptr; },
       [](const GameData& d) {
         // A null in the level list counts as absent, not damaged: level 5 is made fresh with its
         // own id and the load stays whole.
         auto level = d.levelData.at(0)->getLevelData(5);
         ASSERT_NE(level, nullptr);
         EXPECT_EQ(level->getLevelID(), 5);
         EXPECT_EQ(d.levelData.at(0)->getLevelData(1)->starLevel, 3);
       }},
      {"a shown map beyond the last", [](json& s) { s["bigLevel"] = 99; },
       [](const GameData& d) { EXPECT_EQ(d.bigLevel, 5); }},
      {"a shown map before the first", [](json& s) { s["bigLevel"] = -3; },
       [](const GameData& d) { EXPECT_EQ(d.bigLevel, 1); }},
      {"not a record at all", [](json& s) { s = json::array({1, 2}); },
       [](const GameData& d) {
         // An array offers no fields to merge, so everything is fresh, and the five maps exist all
         // the same for code that indexes them.
         EXPECT_EQ(d.gold, 0);
         EXPECT_EQ(d.levelData.size(), 5u);
       }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own copy, because change edits it in place. The call also resets the live
    // records, so no case sees what the one before it loaded.
    json saved = savedGame();
    c.change(saved);
    GameData::instance().loadData(saved);
    c.check(GameData::instance());
    // Values that are adjusted still count as used: 12.9 becomes 12, and a shown map of 99 or -3
    // becomes 5 or 1. Values that are dropped, such as gold of -5, make the load not whole.
    EXPECT_EQ(GameData::instance().loadedWhole(), c.whole);
  }
}

// Without its levels a map would show 20 icons reading "1" and a play button that takes the
// price and starts nothing; whatever stands in place of the list, the levels come back fresh.
TEST_F(SaveLoadTest, AMapWithoutAUsableLevelListGetsItsLevelsBackFresh) {
  // Each change receives only the second map, so the first one can show that the damage does not
  // spread.
  const std::pair<const char*, std::function<void(json&)>> cases[] = {
      {"empty", [](json& map) { map["levelList"] = json::array(); }},
      {"missing", [](json& map) { map.erase("levelList"); }},
      {"not a list", [](json& map) { map["levelList"] = 7; }},
  };
  for (const auto& [name, change] : cases) {
    SCOPED_TRACE(name);
    json saved = savedGame();
    change(saved["levelData"][1]);
    GameData::instance().loadData(saved);
    const auto& map = GameData::instance().levelData.at(1);
    ASSERT_EQ(map->levelList.size(), 20u);
    for (int n = 1; n <= 20; ++n) {
      ASSERT_NE(map->getLevelData(n), nullptr);
      // The second map continues after the first one's 20 levels, so its ids run from 21 to 40.
      EXPECT_EQ(map->getLevelData(n)->getLevelID(), 20 + n);
    }
    EXPECT_EQ(GameData::instance().levelData.at(0)->getLevelData(1)->starLevel, 3) << "the other maps load";
  }
}

// newGame is what passes the volumes on; loadData alone reports none, hence exactly two pairs. The
// first holds the defaults, and in the second sodValue 50 has become a background volume of 0.5,
// while the effects stay at 1.0 because the JSON does not mention them.
TEST_F(SaveLoadTest, TheUserRecordMergesAndAppliesItsVolumes) {
  std::vector<std::pair<double, double>> volumes;
  GameOutlets::setVolume = [&](double bg, double fx) { volumes.emplace_back(bg, fx); };
  UserData::instance().newGame();
  UserData::instance().loadData(json{{"userPrivacy", true}, {"isTaptapLogin", 1}, {"sodValue", 50}, {"other", 3}});
  UserData::instance().newGame();
  EXPECT_TRUE(UserData::instance().userPrivacy);
  EXPECT_EQ(UserData::instance().isTaptapLogin, 1);
  EXPECT_EQ(volumes, (std::vector<std::pair<double, double>>{{0.2, 1.0}, {0.5, 1.0}}));
}

// Gives each test a store folder of its own and collects the texts sent to the two outlets. The
// process id and the test's name in the path keep tests that run side by side out of each other's
// files.
class StoreTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    dir = std::filesystem::temp_directory_path() /
          ("pairfall-store-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids come round again, and a folder left by an earlier run would look like saved
    // progress.
    std::filesystem::remove_all(dir);
    useDataDir(dir);
    GameOutlets::storeWriteFailed = [this](const std::string& text) { failures.push_back(text); };
    GameOutlets::showNotice = [this](const std::string& text) { notices.push_back(text); };
  }
  void TearDown() override {
    GameFixture::TearDown();
    std::filesystem::remove_all(dir);
  }
  // Starts the runtime anew with its data in the given folder. The clock is manual, so time passes
  // only when a test calls advance. The folder need not exist yet, which lets a test put a plain
  // file in its place.
  static void useDataDir(const std::filesystem::path& dataDir) {
    pf::Runtime::start(pf::Clock::Mode::Manual, true, 1, pf::Paths{std::filesystem::current_path(), dataDir});
  }
  // The records' part of start-up: open, merge, save the live records, play.
  static void startUp() {
    // Loading comes before saving, or a fresh record would replace the stored one. The save also
    // hands over the live records, which later flushes write in their state at that moment. onPlay
    // comes last, when a loaded game can be told from a new one.
    auto& store = LocalStoreManage::instance();
    store.init("RIVUV1", 1);
    store.loadInto(GameData::instance(), "demo");
    store.loadInto(UserData::instance(), "USER_DATA");
    store.save(GameData::instancePtr(), "demo");
    store.save(UserData::instancePtr(), "USER_DATA");
    GameData::instance().onPlay();
  }
  // What another program would find in the store file right now.
  std::optional<json> onDisk(const std::string& key) const {
    // A store opened anew for each call sees only what has reached the disk, not values the
    // running game still holds in memory.
    return pf::KeyValueStore::open(dir, "RIVUV11")->get(key);
  }

  // The keys of the values kept aside as damaged, in the order they were kept.
  std::vector<std::string> damagedKeys() const {
    std::vector<std::string> keys;
    for (const auto& row : damagedRows(dir / "RIVUV11.db")) keys.push_back(row.key);
    return keys;
  }

  std::filesystem::path dir;
  std::vector<std::string> failures;
  std::vector<std::string> notices;
};

TEST_F(StoreTest, AFirstStartStoresBothRecordsBeforeTheFirstNewGame) {
  LocalStoreManage::instance().init("RIVUV1", 1);
  EXPECT_EQ(LocalStoreManage::instance().storeName(), "RIVUV11");
  EXPECT_FALSE(LocalStoreManage::instance().load("demo"));
  EXPECT_FALSE(LocalStoreManage::instance().load("USER_DATA"));

  startUp();
  EXPECT_EQ(GameData::instance().gold, 10000);
  auto demo = onDisk("demo");
  ASSERT_TRUE(demo);
  ASSERT_TRUE(onDisk("USER_DATA"));
  // The stored gold is 0 while the live gold is 10000, since startUp saves the records before
  // onPlay sets up the new game.
  EXPECT_EQ((*demo)["gold"], 0);
  EXPECT_TRUE((*demo)["levelData"].empty());

  // Despite its name this call spends the gold: 10000 - 100 leaves the 9900 expected on disk.
  GameData::instance().isGold(100);
  GameData::instance().onFlush();
  EXPECT_EQ((*onDisk("demo"))["gold"], 9900) << "a flush writes the live record's present state";
  EXPECT_EQ((*onDisk("demo"))["levelData"].size(), 5u);
  EXPECT_TRUE(failures.empty());
}

TEST_F(StoreTest, ASecondStartLoadsTheSavedRecords) {
  startUp();
  GameData::instance().gold = 777;
  GameData::instance().levelData[1]->isGoldLock = true;
  GameData::instance().levelData[0]->lastLevel = 3;
  UserData::instance().userPrivacy = true;
  GameData::instance().onFlush();

  // The reset discards the records in memory, so the values checked below can have come only from
  // the store.
  GameReset::resetAll();
  useDataDir(dir);
  startUp();
  EXPECT_EQ(GameData::instance().gold, 777) << "no new game on a second start";
  // isGoldLock set to true goes with an unlocked map, although the name reads like the opposite.
  EXPECT_TRUE(GameData::instance().levelData[1]->isUnlock());
  EXPECT_EQ(GameData::instance().levelData[0]->lastLevel, 3);
  EXPECT_TRUE(UserData::instance().userPrivacy);
}

TEST_F(StoreTest, TwoKeysHoldTwoValues) {
  auto& store = LocalStoreManage::instance();
  store.init("RIVUV1", 1);
  // A function that returns the JSON can be saved in place of a record, and load finds the value
  // without a flush in between.
  store.save([] { return json{{"a", 1}}; }, "one");
  store.save([] { return json{{"b", 2}}; }, "two");
  EXPECT_EQ(*store.load("one"), (json{{"a", 1}}));
  EXPECT_EQ(*store.load("two"), (json{{"b", 2}}));
}

// A first start on a store out of reach (a file stands where the folder should be): the game
// plays, says once that progress cannot be saved, and saves as soon as the store can be read.
TEST_F(StoreTest, AStoreThatCannotBeReadIsNotWrittenAndThePlayerIsTold) {
  std::filesystem::create_directories(dir.parent_path());
  // A plain file at the folder's path keeps the store from being opened or created there.
  std::ofstream(dir) << "not a folder";
  startUp();
  // Two records fail to load, but the player gets one notice.
  EXPECT_EQ(notices, std::vector<std::string>{LocalStoreManage::unreadableText});
  EXPECT_TRUE(failures.empty()) << "the notice says it; start-up's writes add no message";
  EXPECT_EQ(GameData::instance().gold, 10000);
  GameData::instance().addGold(5);
  // Moving the clock on gives any delayed write its chance before the explicit flush.
  pf::Runtime::get().advance(2000);
  EXPECT_FALSE(LocalStoreManage::instance().flush());
  EXPECT_EQ(failures, std::vector<std::string>{LocalStoreManage::unreadableText}) << "each write point tells it";

  std::filesystem::remove(dir);
  EXPECT_TRUE(LocalStoreManage::instance().flush()) << "nothing was saved before: the game is saved from now on";
  // The 5 gold earned while the store was out of reach is not lost: 10000 + 5 is written once the
  // way is free.
  EXPECT_EQ((*onDisk("demo"))["gold"], 10005);
  EXPECT_TRUE(onDisk("USER_DATA"));
  EXPECT_EQ(notices.size(), 1u);
}

// Saved progress out of reach at start (the disk full, the folder unmounted) is never replaced by
// the fresh game played meanwhile, not even once the store comes back during the run.
TEST_F(StoreTest, SavedProgressOutOfReachAtStartIsNeverWrittenOver) {
  startUp();
  GameData::instance().gold = 10161;
  // Finishing levels 1 to 3 moves the first map's frontier to 3, which the last start of this test
  // looks for.
  for (int n = 1; n <= 3; ++n) GameData::instance().levelData[0]->getLevelData(n)->onResult();
  ASSERT_TRUE(LocalStoreManage::instance().flush());
  const json progress = *onDisk("demo");

  GameReset::resetAll();
  useDataDir(dir);
  // The outlets are set again after the reset so that this second run's messages are collected
  // too.
  GameOutlets::storeWriteFailed = [this](const std::string& text) { failures.push_back(text); };
  GameOutlets::showNotice = [this](const std::string& text) { notices.push_back(text); };
  const auto away = dir.string() + "-away";
  // The folder is moved aside with its contents and a file takes its path, so the progress still
  // exists but cannot be seen at start.
  std::filesystem::rename(dir, away);
  std::ofstream(dir) << "in the way";
  startUp();
  // This key was never in the store, so writing it can destroy nothing. It shows that the refusal
  // is made key by key.
  LocalStoreManage::instance().save([] { return json{{"new", 1}}; }, "LATER_KEY");
  EXPECT_EQ(GameData::instance().gold, 10000) << "a fresh game in memory";
  GameData::instance().addGold(1);
  EXPECT_FALSE(LocalStoreManage::instance().flush());

  std::filesystem::remove(dir);
  std::filesystem::rename(away, dir);
  // The flush reports failure although LATER_KEY is written, because the game record is held back.
  EXPECT_FALSE(LocalStoreManage::instance().flush()) << "this run's progress is not saved";
  EXPECT_EQ(*onDisk("demo"), progress);
  EXPECT_EQ(*onDisk("LATER_KEY"), (json{{"new", 1}})) << "a key the store never held is saved";
  EXPECT_EQ(notices, (std::vector<std::string>{LocalStoreManage::unreadableText, LocalStoreManage::readLaterText}));
  pf::Runtime::get().advance(2000);
  // A later change and flush are refused as well, so the protection lasts for the whole run and
  // not just for the first write.
  GameData::instance().addGold(1);
  EXPECT_FALSE(LocalStoreManage::instance().flush());
  EXPECT_EQ(*onDisk("demo"), progress);
  EXPECT_EQ(failures.back(), LocalStoreManage::readLaterText);

  GameReset::resetAll();
  useDataDir(dir);
  startUp();
  // The fresh game stood at 10002 after its two additions, so 10161 can only be the game saved
  // first.
  EXPECT_EQ(GameData::instance().gold, 10161) << "the next start continues the saved game";
  EXPECT_EQ(GameData::instance().levelData[0]->lastLevel, 3);
}

// A record that cannot be read (not JSON) starts fresh, one with an unusable value loads the
// rest; both are kept aside as they were stored, and the player is told once.
TEST_F(StoreTest, DamagedRecordsAreKeptAsideAndThePlayerIsToldOnce) {
  startUp();
  GameData::instance().gold = 10161;
  GameData::instance().levelData[0]->lastLevel = 3;
  UserData::instance().userPrivacy = true;
  ASSERT_TRUE(LocalStoreManage::instance().flush());
  json demo = *onDisk("demo");
  // The text is valid JSON of the wrong type, so the record can be read but this one value cannot
  // be used.
  demo["gold"] = "10161";
  {
    // The block closes this second store before the file is edited directly below.
    auto raw = pf::KeyValueStore::open(dir, "RIVUV11");
    raw->put("demo", demo);
    ASSERT_TRUE(raw->writeNow());
  }
  // The store's put takes JSON values, so text that breaks off in the middle has to be placed in
  // the row directly.
  ASSERT_TRUE(setStoredText(dir / "RIVUV11.db", "USER_DATA", R"({"userPrivacy": tru)"));

  GameReset::resetAll();
  useDataDir(dir);
  GameOutlets::showNotice = [this](const std::string& text) { notices.push_back(text); };
  startUp();
  EXPECT_EQ(notices, std::vector<std::string>{LocalStoreManage::damagedText});
  EXPECT_EQ(GameData::instance().levelData[0]->lastLevel, 3) << "the rest of the record loads";
  EXPECT_FALSE(UserData::instance().userPrivacy) << "the unreadable record starts fresh";
  // The unreadable text is kept aside ahead of the record with one bad value, although startUp
  // loads demo first.
  EXPECT_EQ(damagedKeys(), (std::vector<std::string>{"USER_DATA", "demo"}));
  // startUp has already saved the merged record, with 0 in place of the bad text. That is why the
  // next start finds nothing damaged.
  EXPECT_EQ((*onDisk("demo"))["gold"], 0);

  GameReset::resetAll();
  useDataDir(dir);
  notices.clear();
  GameOutlets::showNotice = [this](const std::string& text) { notices.push_back(text); };
  startUp();
  EXPECT_TRUE(notices.empty()) << "kept aside once, told once";
  EXPECT_EQ(damagedKeys().size(), 2u);
}

TEST_F(StoreTest, ARecordThrownAwayKeepsItsLastWrittenState) {
  auto& store = LocalStoreManage::instance();
  store.init("RIVUV1", 1);
  auto record = std::make_shared<UserData>();
  record->sodValue = 33;
  store.save(record, "USER_DATA");
  record->sodValue = 44;
  // The store does not keep a saved record alive. Had it done so, the flush would have written 44;
  // instead the 33 written by save stays, and the flush still succeeds.
  record.reset();
  EXPECT_TRUE(store.flush());
  EXPECT_EQ((*onDisk("USER_DATA"))["sodValue"], 33);
}

}  // namespace
