#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/gameData/LocalStoreManage.h"
#include "game/layer/Main.h"
#include "platform/store/KeyValueStore.h"
#include "support/GameConversation.h"
#include "support/TempDir.h"

// When the card table takes taps and when it does not, played through the real program.
namespace {

using nlohmann::json;

class TableInputScenario : public ::testing::Test {
 protected:
  // Consent, a new game and level 1 bought from level select, its deal turned.
  void toLevel1() {
    for (const char* command : {"wait 1000", "tapname onOK", "wait 1500", "tapname onNewGame", "wait 2000",
                                "tapname btn.onPlay", "wait 800", "tapname onOK", "wait 1000"})
      ASSERT_EQ(game.ask(command), "ok") << command;
    ASSERT_EQ(game.state()["screen"], "play");
  }
  // "tap X Y" at the centre of the topmost object whose path ends with `path`, found now.
  std::string tapAt(const std::string& path) {
    json found = json::parse(game.ask("find " + path));
    if (found.empty()) return "";
    const json& o = found[0];
    return "tap " + std::to_string(o["x"].get<double>() + o["w"].get<double>() / 2) + " " +
           std::to_string(o["y"].get<double>() + o["h"].get<double>() / 2);
  }
  void tapCard(int key) { ASSERT_EQ(game.ask("tapcard " + std::to_string(key)), "ok") << key; }
  static std::vector<int> keys(const json& cards) {
    std::vector<int> out;
    for (const auto& c : cards) out.push_back(c["key"]);
    return out;
  }

  TempDir tmp;
  std::string dataDir = tmp / "data";
  GameConversation game{dataDir};
};

// Level 1 deals 1, 1, 2, 2 in its back row and 3, 3, 4, 4 over them. In the second between the
// last pair and the level end the buttons used to open their prompts, take the gold and hand
// cards back to a finished table; the settings window led out of a cleared level.
TEST_F(TableInputScenario, AfterTheLastPairNoButtonTakesATapAndTheResultIsStoredWithItsStars) {
  toLevel1();
  const std::vector<int> table = keys(game.state()["play"]["table"]);
  ASSERT_EQ(table.size(), 8u);
  const std::string undo = tapAt("btn.onProp2"), joker = tapAt("btn.onProp1"), settings = tapAt("btn.onExit");
  ASSERT_FALSE(undo.empty() || joker.empty() || settings.empty());
  for (int i : {4, 5, 6, 7}) tapCard(table[i]);
  // Where a buy prompt's OK lies, from one opened and refused.
  ASSERT_EQ(game.ask("tapname btn.onProp2"), "ok");
  const std::string ok = tapAt("onOK");
  ASSERT_FALSE(ok.empty());
  ASSERT_EQ(game.ask("tapname onNO"), "ok");
  ASSERT_EQ(game.ask("wait 1600"), "ok");
  for (int i : {0, 1, 2}) tapCard(table[i]);
  const json before = game.state();

  tapCard(table[3]);  // the last pair
  for (const std::string& tap : {undo, ok, joker, ok, settings}) ASSERT_EQ(game.ask(tap), "ok") << tap;
  const json after = game.state();
  EXPECT_TRUE(after["play"]["ended"]);
  EXPECT_EQ(after["windows"], json::array()) << "no prompt and no settings window opened";
  EXPECT_EQ(after["play"]["table"], json::array()) << "no card came back";
  EXPECT_EQ(after["play"]["undo"], before["play"]["undo"].get<int>() + 1) << "only the last pair's record";
  EXPECT_EQ(after["play"]["prices"], before["play"]["prices"]);
  EXPECT_GE(after["gold"].get<int>(), before["gold"].get<int>()) << "no gold taken";

  ASSERT_EQ(game.ask("wait 5000"), "ok");
  const json result = game.state();
  ASSERT_EQ(result["windows"], json({"NextLevelUI"}));
  EXPECT_EQ(result["play"]["stars"], 3);
  EXPECT_EQ(result["stats"][3], 3);
  // What the store holds now, while the program still runs: a kill here loses nothing.
  auto stored = pf::KeyValueStore::open(dataDir, Main::storeBaseName + std::to_string(Main::storeVersion))
                    ->get(LocalStoreManage::defaultKey);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ((*stored)["tjNumList"][3], 3);
  EXPECT_EQ((*stored)["levelData"][0]["lastLevel"], 1);
  game.ask("quit");
}

TEST_F(TableInputScenario, ACardFlyingInTakesNoTapUntilItHasLanded) {
  toLevel1();
  ASSERT_EQ(game.ask("tapname btn.onMoreCard"), "ok");
  const json drawn = game.state()["play"];
  ASSERT_EQ(drawn["bottom"].size(), 4u);
  const int flying = drawn["bottom"][3]["key"];
  tapCard(flying);
  const json tapped = game.state()["play"];
  EXPECT_TRUE(tapped["selected"].is_null()) << "a card in flight is not selected";
  EXPECT_EQ(tapped["draws"], 8) << "the tap went on to the draw button below the card";

  ASSERT_EQ(game.ask("wait 1100"), "ok");
  const json landed = game.state()["play"];
  const int top = landed["bottom"].back()["key"];
  tapCard(top);
  EXPECT_EQ(game.state()["play"]["selected"], top) << "once landed it is taken";
  game.ask("quit");
}

}  // namespace
