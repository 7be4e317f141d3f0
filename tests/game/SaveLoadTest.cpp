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

namespace {

using nlohmann::json;

using SaveLoadTest = GameFixture;

// A record as a player who finished a few levels would have saved it.
json savedGame() {
  GameReset::resetAll();
  GameData& data = GameData::instance();
  data.onPlay();
  data.gold = 4321;
  data.level = 57;
  data.keyID = 900;
  data.setEntry(data.tjNumList, 2, 44);
  data.setEntry(data.chengData, 3, 1);
  data.levelData[0]->lastLevel = 2;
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

  GameData::instance().loadData(saved);
  EXPECT_EQ(GameData::instance().toJson(), saved);
}

struct MergeCase {
  const char* name;
  std::function<void(json&)> change;
  std::function<void(const GameData&)> check;
};

TEST_F(SaveLoadTest, SavedRecordsMergeFieldByField) {
  const MergeCase cases[] = {
      {"everything", [](json&) {},
       [](const GameData& d) {
         EXPECT_EQ(d.gold, 4321);
         EXPECT_EQ(d.level, 57) << "the game layer, not the record, puts the level back to 1";
         EXPECT_EQ(d.keyID, 900);
         EXPECT_EQ(d.levelData.at(0)->lastLevel, 2);
         EXPECT_EQ(d.levelData.at(0)->getLevelData(1)->starLevel, 3);
         EXPECT_EQ(d.myBigLevelDataParameter, nullptr);
       }},
      {"no claimed list", [](json& s) { s.erase("chengData"); },
       [](const GameData& d) {
         EXPECT_TRUE(d.chengData.empty());
         EXPECT_EQ(d.gold, 4321);
       }},
      {"an unknown field", [](json& s) { s["somethingNew"] = {{"a", 1}}; },
       [](const GameData& d) { EXPECT_EQ(d.gold, 4321); }},
      {"a text where a number belongs", [](json& s) { s["gold"] = "lots"; },
       [](const GameData& d) {
         EXPECT_EQ(d.gold, 0);
         EXPECT_EQ(d.keyID, 900);
       }},
      {"a number where a flag belongs", [](json& s) { s["isNewGame"] = 1; },
       [](const GameData& d) { EXPECT_FALSE(d.isNewGame); }},
      {"a fraction into a whole number", [](json& s) { s["gold"] = 12.9; },
       [](const GameData& d) { EXPECT_EQ(d.gold, 12); }},
      {"a number beyond the integer range", [](json& s) { s["gold"] = 1e12; },
       [](const GameData& d) { EXPECT_EQ(d.gold, 0); }},
      {"a record where a list belongs", [](json& s) { s["levelData"] = {{"bigLevel", 0}}; },
       [](const GameData& d) {
         ASSERT_EQ(d.levelData.size(), 5u) << "maps the record lost come back fresh";
         EXPECT_EQ(d.levelData[0]->lastLevel, 0);
         EXPECT_EQ(d.gold, 4321);
       }},
      {"maps missing at the end", [](json& s) { s["levelData"].erase(3); s["levelData"].erase(3); s["levelData"][0]["levelList"].erase(19); },
       [](const GameData& d) {
         ASSERT_EQ(d.levelData.size(), 5u);
         EXPECT_EQ(d.levelData[0]->lastLevel, 2);
         EXPECT_EQ(d.levelData[4]->bigLevel, 4);
         EXPECT_EQ(d.levelData[4]->startUnLockLevel, 200);
         ASSERT_NE(d.levelData[0]->getLevelData(20), nullptr);
         EXPECT_EQ(d.levelData[0]->getLevelData(20)->getLevelID(), 20);
       }},
      {"a list where a record belongs", [](json& s) { s["levelData"][0] = json::array({1, 2}); },
       [](const GameData& d) {
         ASSERT_EQ(d.levelData.size(), 5u);
         EXPECT_EQ(d.levelData[0]->lastLevel, 0) << "a broken map record is a fresh map in its place";
         EXPECT_EQ(d.levelData[0]->bigLevel, 0);
         EXPECT_EQ(d.levelData[1]->bigLevel, 1);
       }},
      {"absent entries keep every index", [](json& s) { s["tjNumList"] = json::parse("[null, \"x\", 3, null, 8]"); },
       [](const GameData& d) {
         ASSERT_EQ(d.tjNumList.size(), 5u);
         EXPECT_FALSE(d.tjNumList[1].has_value());
         EXPECT_EQ(d.getTJNum(2), 3);
         EXPECT_EQ(d.getTJNum(4), 8);
       }},
      {"an absent level record", [](json& s) { s["levelData"][0]["levelList"][4] = nullptr; },
       [](const GameData& d) {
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
         EXPECT_EQ(d.gold, 0);
         EXPECT_EQ(d.levelData.size(), 5u);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    json saved = savedGame();
    c.change(saved);
    GameData::instance().loadData(saved);
    c.check(GameData::instance());
  }
}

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

class StoreTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    dir = std::filesystem::temp_directory_path() /
          ("pairfall-store-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    useDataDir(dir);
    GameOutlets::storeWriteFailed = [this](const std::string& text) { failures.push_back(text); };
  }
  void TearDown() override {
    GameFixture::TearDown();
    std::filesystem::remove_all(dir);
  }
  static void useDataDir(const std::filesystem::path& dataDir) {
    pf::Runtime::start(pf::Clock::Mode::Manual, true, 1, pf::Paths{std::filesystem::current_path(), dataDir});
  }
  // The records' part of start-up: open, merge, save the live records, play.
  static void startUp() {
    auto& store = LocalStoreManage::instance();
    store.init("RIVUV1", 1);
    if (auto saved = store.load("demo")) GameData::instance().loadData(*saved);
    if (auto saved = store.load("USER_DATA")) UserData::instance().loadData(*saved);
    store.save(GameData::instancePtr(), "demo");
    store.save(UserData::instancePtr(), "USER_DATA");
    GameData::instance().onPlay();
  }
  // What another program would find in the store file right now.
  std::optional<json> onDisk(const std::string& key) const {
    return pf::KeyValueStore::open(dir, "RIVUV11")->get(key);
  }

  std::filesystem::path dir;
  std::vector<std::string> failures;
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
  EXPECT_EQ((*demo)["gold"], 0);
  EXPECT_TRUE((*demo)["levelData"].empty());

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

  GameReset::resetAll();
  useDataDir(dir);
  startUp();
  EXPECT_EQ(GameData::instance().gold, 777) << "no new game on a second start";
  EXPECT_TRUE(GameData::instance().levelData[1]->isUnlock());
  EXPECT_EQ(GameData::instance().levelData[0]->lastLevel, 3);
  EXPECT_TRUE(UserData::instance().userPrivacy);
}

TEST_F(StoreTest, TwoKeysHoldTwoValues) {
  auto& store = LocalStoreManage::instance();
  store.init("RIVUV1", 1);
  store.save([] { return json{{"a", 1}}; }, "one");
  store.save([] { return json{{"b", 2}}; }, "two");
  EXPECT_EQ(*store.load("one"), (json{{"a", 1}}));
  EXPECT_EQ(*store.load("two"), (json{{"b", 2}}));
}

TEST_F(StoreTest, AFailedWriteTellsThePlayerAndKeepsTheRecordsForTheNextWrite) {
  std::filesystem::create_directories(dir.parent_path());
  std::ofstream(dir) << "not a folder";
  startUp();
  ASSERT_EQ(failures.size(), 1u) << "start-up writes both records but tells the player once";
  EXPECT_EQ(failures.front(), LocalStoreManage::writeFailedText);
  EXPECT_EQ(GameData::instance().gold, 10000);
  EXPECT_EQ((*LocalStoreManage::instance().load("demo"))["gold"], 0) << "the store keeps what it was given";
  GameData::instance().addGold(5);
  pf::Runtime::get().advance(2000);
  EXPECT_FALSE(LocalStoreManage::instance().flush());
  EXPECT_EQ(failures.size(), 2u) << "a later failure is told again";
  EXPECT_EQ((*LocalStoreManage::instance().load("demo"))["gold"], 10005);
}

TEST_F(StoreTest, ARecordThrownAwayKeepsItsLastWrittenState) {
  auto& store = LocalStoreManage::instance();
  store.init("RIVUV1", 1);
  auto record = std::make_shared<UserData>();
  record->sodValue = 33;
  store.save(record, "USER_DATA");
  record->sodValue = 44;
  record.reset();
  EXPECT_TRUE(store.flush());
  EXPECT_EQ((*onDisk("USER_DATA"))["sodValue"], 33);
}

}  // namespace
