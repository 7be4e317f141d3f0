#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "game/gameData/GameData.h"
#include "game/gameData/GameOutlets.h"
#include "game/gameData/GameReset.h"
#include "game/gameData/LevelInProgress.h"
#include "game/gameData/LevelManage.h"
#include "game/gameData/LocalStoreManage.h"
#include "platform/store/KeyValueStore.h"
#include "support/StoreFile.h"

// The level in play as the store keeps it, read back as a new start reads it: the rules go on
// exactly where they were, and a record they cannot use whole is kept aside.
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class LevelInProgressTest : public RulesFixture {
 protected:
  // Level 7 (lives from level 6 on) of map 1, open, on a layout of `cards` cards in three
  // overlapping rows.
  void startLevel7(int cards = 15) {
    Layout rows;
    for (int i = 0; i < cards; ++i) rows.push_back({(i % 5) * 90 + (i / 5) * 20, (i / 5) * 60, (i % 3) * 5});
    loadLayouts({{}, {}, {}, {}, {}, {}, rows});
    GameData& data = GameData::instance();
    data.levelData[0]->lastLevel = 6;
    data.playLevel(data.levelData[0]->getLevelData(7));
    start(7, 11);
  }

  // One move as a patient player makes it: the first free pair, else a draw; then the table
  // shows it in time.
  void move() {
    std::vector<std::shared_ptr<CardData>> free;
    for (const auto* cards : {&state().cardList, &state().userCardList})
      for (const auto& card : *cards)
        if (state().isFree(card->serial)) free.push_back(card);
    for (std::size_t a = 0; a < free.size(); ++a)
      for (std::size_t b = a + 1; b < free.size(); ++b)
        if (free[a]->id == free[b]->id || free[a]->isJoker() || free[b]->isJoker()) {
          pair(free[a], free[b]);
          settle();
          return;
        }
    if (state().moreCardNum == 0) {
      rules().onBuyMoreCard();
      return;
    }
    draw();
  }

  // The whole game thrown away and started again with the player record and the level as
  // stored: a new start in all but the process.
  void restart(const json& demo, const json& level) {
    GameReset::resetAll();
    pf::Runtime::reset();
    table = std::make_shared<FakeCardTable>();
    GameData::instance().loadData(demo);
    ASSERT_TRUE(LevelInProgress::instance().load(level));
    rules().setTable(table, table);
  }
};

// The first moves, the whole level saved and read back as by a new start, then the rest: the
// same as the level played straight through, to the serials and the random numbers drawn.
TEST_F(LevelInProgressTest, AResumedLevelGoesOnAsTheLevelPlayedStraightThrough) {
  // Every kind of move before the save: pairs, draws, a joker, an undo, five draws bought.
  auto firstPart = [&] {
    startLevel7();
    for (int i = 0; i < 18; ++i) move();
    rules().onBuyProp1();
    land();
    rules().addBackData();
    state().moreCardNum = 0;
    move();
    // Saved right after a pair, with a combo running.
    for (int i = 0; i < 20 && state().comboRun == 0; ++i) move();
    ASSERT_GT(state().comboRun, 0);
  };
  auto rest = [&] {
    for (int i = 0; i < 20; ++i) move();
  };
  firstPart();
  rest();
  const json straight = LevelInProgress::playState();
  ASSERT_GT(straight["records"].size(), 10u) << "the level must have been played";
  ASSERT_FALSE(straight["cleared"]);

  GameReset::resetAll();
  pf::Runtime::reset();
  table = std::make_shared<FakeCardTable>();
  GameData::instance().onNewGame();
  rules().setTable(table, table);
  firstPart();
  const json saved = json::parse(LevelInProgress::instance().toJson().dump());
  const json demo = GameData::instance().toJson();

  restart(demo, saved);
  EXPECT_EQ(LevelInProgress::instance().waitingLevel(), GameData::instance().levelData[0]->getLevelData(7));
  ASSERT_TRUE(rules().resumeLevel());
  EXPECT_EQ(LevelInProgress::playState(), saved) << "resumed as saved";
  EXPECT_EQ(GameData::instance().level, 7);
  EXPECT_EQ(table->hitTests, std::vector<int>{CardManage::hitDelay}) << "the table turns its free cards over";
  EXPECT_EQ(table->placed.size(), state().cardList.size() + state().userCardList.size());
  EXPECT_EQ(state().myCardIcon, 0);
  settle();
  rest();
  EXPECT_EQ(LevelInProgress::playState(), straight);
}

// A record that only damage could make is not used at all: the level is lost, nothing else.
TEST_F(LevelInProgressTest, ARecordThatCannotBeUsedWholeIsRefused) {
  startLevel7();
  for (int i = 0; i < 6; ++i) move();
  ASSERT_FALSE(state().recordListData.empty());
  const json good = LevelInProgress::playState();
  const std::pair<const char*, std::function<void(json&)>> cases[] = {
      {"not a record", [](json& s) { s = 5; }},
      {"a field missing", [](json& s) { s.erase("deck"); }},
      {"a picture name that is not the card's rank", [](json& s) { s["table"][0]["name"] = "../../x"; }},
      {"a rank beyond the joker", [](json& s) { s["table"][0]["id"] = 15; }},
      {"a life of 2", [](json& s) { s["table"][0]["hp"] = 2; }},
      {"two cards with one serial", [](json& s) { s["bottom"][0]["serial"] = s["table"][0]["serial"]; }},
      {"a serial beyond the counter", [](json& s) { s["keyID"] = 1; }},
      {"an undo naming a card the deck lacks", [](json& s) { s["records"][0]["deck"][0] = 999999; }},
      {"a level the player cannot play", [](json& s) { s["level"] = 60; }},
      {"more than a hundred draws", [](json& s) { s["moreCardNum"] = 101; }},
      {"left-over draws counted in a level not over", [](json& s) { s["countLeft"] = 1; }},
      {"a cleared level with cards on its table", [](json& s) { s["cleared"] = true; }},
      {"a fraction for a place", [](json& s) { s["table"][0]["x"] = 1.5; }},
      {"a table card in the bottom row", [](json& s) { s["bottom"][0]["type"] = 1; }},
      {"progress beyond the bar", [](json& s) { s["exp"] = 101; }},
  };
  for (const auto& [what, damage] : cases) {
    SCOPED_TRACE(what);
    json saved = good;
    damage(saved);
    LevelInProgress fresh;
    EXPECT_FALSE(fresh.load(saved));
    EXPECT_EQ(fresh.waitingLevel(), nullptr);
    EXPECT_TRUE(fresh.toJson().is_null());
  }
  LevelInProgress fresh;
  EXPECT_TRUE(fresh.load(good)) << "the undamaged record";
  EXPECT_TRUE(fresh.load(nullptr)) << "no level in progress";
}

// At a start, the store's damaged level is kept aside and the player told; the player record
// beside it loads as ever.
TEST_F(LevelInProgressTest, TheStoreKeepsADamagedLevelAside) {
  const fs::path dir = pf::Runtime::get().paths().dataDir;
  {
    auto store = pf::KeyValueStore::open(dir, "LevelInProgressTest1");
    store->put("demo", GameData::instance().toJson());
    store->put(LevelInProgress::key, json{{"level", "seven"}});
    ASSERT_TRUE(store->writeNow());
  }
  std::vector<std::string> notices;
  GameOutlets::showNotice = [&](const std::string& text) { notices.push_back(text); };
  LocalStoreManage& store = LocalStoreManage::instance();
  store.init("LevelInProgressTest", 1);
  EXPECT_TRUE(store.loadInto(GameData::instance()));
  EXPECT_FALSE(store.loadWhole(LevelInProgress::key, [](const json& v) { return LevelInProgress::instance().load(v); }));
  EXPECT_EQ(notices, std::vector<std::string>{LocalStoreManage::damagedText});
  store.save(GameData::instancePtr());
  const auto damaged = damagedRows(dir / "LevelInProgressTest1.db");
  ASSERT_EQ(damaged.size(), 1u);
  EXPECT_EQ(damaged[0].key, LevelInProgress::key);
  EXPECT_EQ(damaged[0].value, R"({"level":"seven"})");
  EXPECT_FALSE(storedText(dir / "LevelInProgressTest1.db", "demo").empty());
}

// A level whose last pair was made when the program ended is finished as the table would have
// finished it: its left-over draws counted, its result recorded.
TEST_F(LevelInProgressTest, ALevelEndedWhenTheProgramStoppedIsFinishedAtTheStart) {
  struct Case {
    const char* what;
    int countedBefore;  // left-over draws counted before the end; -1: the cover test had not run
  } cases[] = {{"right after the last pair", -1}, {"in the count of the left-over draws", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameData::instance().onNewGame();
    loadLayouts({{}, apart(2)});
    GameData& data = GameData::instance();
    data.levelData[0]->lastLevel = 1;
    data.playLevel(data.levelData[0]->getLevelData(2));
    start(2);
    setRank(tableCard(1), tableCard(0)->id);
    state().moreCardNum = 5;
    pair(tableCard(0), tableCard(1));
    if (c.countedBefore >= 0) {
      rules().onAllHitCard();
      for (int i = 0; i < c.countedBefore; ++i) rules().addMoreCardToScore();
    }
    const json saved = LevelInProgress::playState();
    ASSERT_TRUE(saved["cleared"]);
    const json demo = data.toJson();
    const int gold = data.gold;

    restart(demo, saved);
    GameData& again = GameData::instance();
    EXPECT_EQ(again.levelData[0]->lastLevel, 2);
    EXPECT_EQ(again.levelData[0]->getLevelData(2)->starLevel, 3) << "a pair and five draws on two places";
    EXPECT_EQ(again.gold, gold + 50 * (5 - std::max(0, c.countedBefore)));
    EXPECT_FALSE(LevelInProgress::instance().live());
    EXPECT_EQ(LevelInProgress::instance().waitingLevel(), nullptr) << "nothing left to continue";
    EXPECT_TRUE(LevelInProgress::instance().toJson().is_null());
  }
}

}  // namespace
