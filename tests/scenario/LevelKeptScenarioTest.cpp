#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/gameData/GameData.h"
#include "game/gameData/GameReset.h"
#include "game/gameData/LevelInProgress.h"
#include "game/gameData/LocalStoreManage.h"
#include "platform/store/KeyValueStore.h"
#include "support/GameConversation.h"
#include "support/StoreFile.h"
#include "support/TempDir.h"

// A level in progress survives the end of the program, through the real program: killed in the
// middle of a level, started again, home's Continue goes on with it, free, and the level ends as
// the same moves played straight through end it.
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kStore = "RIVUV11";
constexpr int kLevel = 10;

// A player with the first nine levels of map 1 cleared, consent given.
void saveProgress(const fs::path& dataDir) {
  GameReset::resetAll();
  GameData& data = GameData::instance();
  data.onNewGame();
  data.isNewGame = true;
  data.levelData[0]->lastLevel = kLevel - 1;
  const json demo = data.toJson();
  GameReset::resetAll();
  auto store = pf::KeyValueStore::open(dataDir, kStore);
  store->put("demo", demo);
  store->put("USER_DATA", json{{"userPrivacy", true}, {"isTaptapLogin", 1}});
  ASSERT_TRUE(store->writeNow()) << store->lastError();
}

json storedLevel(const fs::path& dataDir) {
  auto value = pf::KeyValueStore::open(dataDir, kStore)->get(LevelInProgress::key);
  return value ? *value : json("absent");
}

// Plays the level on the table by its state, as a patient player would: the first free pair
// (a table card showing its face, or the top card of a bottom pile), else a draw, else five
// draws bought. Every move is logged by the cards it took.
class Player {
 public:
  explicit Player(GameConversation& game) : game_(game) {}

  std::vector<std::string> moves;

  // One move; false once the level has ended.
  bool move() {
    const json play = game_.state()["play"];
    if (play["ended"]) return false;
    std::vector<json> free;
    for (const auto& card : play["table"])
      if (!card["covered"]) free.push_back(card);
    std::map<double, json> tops;  // the last card of each pile lies on top
    for (const auto& card : play["bottom"]) tops[card["x"].get<double>()] = card;
    for (const auto& [x, card] : tops) free.push_back(card);
    for (std::size_t a = 0; a < free.size(); ++a)
      for (std::size_t b = a + 1; b < free.size(); ++b) {
        const int ra = free[a]["rank"], rb = free[b]["rank"];
        if (ra != rb && ra != 14 && rb != 14) continue;
        const std::string taps = std::to_string(free[a]["key"].get<int>()) + "+" + std::to_string(free[b]["key"].get<int>());
        EXPECT_EQ(game_.ask("tapcard " + std::to_string(free[a]["key"].get<int>())), "ok");
        EXPECT_EQ(game_.ask("tapcard " + std::to_string(free[b]["key"].get<int>())), "ok");
        EXPECT_EQ(game_.ask("wait 1600"), "ok");  // the cover test, then the backs' fade
        moves.push_back(taps);
        return true;
      }
    if (play["draws"] == 0) {
      EXPECT_EQ(game_.ask("tapname btn.onMoreCard"), "ok");
      EXPECT_EQ(game_.ask("tapname onOK"), "ok");
      moves.push_back("buy");
    }
    EXPECT_EQ(game_.ask("tapname btn.onMoreCard"), "ok");
    EXPECT_EQ(game_.ask("wait 1100"), "ok");  // the drawn cards land
    moves.push_back("draw");
    return true;
  }

 private:
  GameConversation& game_;
};

class LevelKeptScenario : public ::testing::Test {
 protected:
  // Home's Continue from a new start: level 10 for its price, its deal turned.
  static void continueFromHome(GameConversation& game, bool priceAsked) {
    ASSERT_EQ(game.ask("wait 1000"), "ok");
    ASSERT_EQ(game.state()["screen"], "home");
    ASSERT_EQ(game.ask("tapname playGame"), "ok");
    if (priceAsked) {
      ASSERT_EQ(game.state()["windows"], json({"YesNoUI2"}));
      ASSERT_EQ(game.ask("tapname onOK"), "ok");
    }
    ASSERT_EQ(game.ask("wait 1000"), "ok");
    ASSERT_EQ(game.state()["screen"], "play");
    ASSERT_EQ(game.state()["level"], kLevel);
  }
  // What a level's end leaves: its result, and the table as it ended.
  static json result(GameConversation& game) {
    EXPECT_EQ(game.ask("wait 25000"), "ok");  // the left-over draws counted, the window open
    const json s = game.state();
    EXPECT_EQ(s["windows"], json({"NextLevelUI"}));
    return {{"stars", s["play"]["stars"]}, {"exp", s["play"]["exp"]},   {"draws", s["play"]["draws"]},
            {"undo", s["play"]["undo"]},   {"maps", s["maps"]},         {"pairs", s["stats"][2]},
            {"spent", s["play"]["spent"]}, {"inProgress", s["inProgress"]}};
  }
  TempDir tmp;
};

TEST_F(LevelKeptScenario, ALevelKilledInTheMiddleEndsAsTheLevelPlayedStraightThrough) {
  constexpr int kBefore = 12;  // moves before the kill
  const fs::path straightDir = tmp / "straight", killedDir = tmp / "killed";
  saveProgress(straightDir);
  saveProgress(killedDir);

  json straight;
  std::vector<std::string> straightMoves;
  {
    GameConversation game(straightDir);
    continueFromHome(game, true);
    Player player(game);
    for (int i = 0; i < 400 && player.move(); ++i) {
    }
    straightMoves = player.moves;
    straight = result(game);
    EXPECT_EQ(game.quit(), 0);
  }
  ASSERT_GT(straightMoves.size(), static_cast<std::size_t>(kBefore) + 5);
  EXPECT_EQ(straight["maps"][0]["lastLevel"], kLevel);
  EXPECT_TRUE(straight["inProgress"].is_null()) << "an ended level is no longer in progress";

  std::vector<std::string> moves;
  int goldAtKill = 0;
  {
    GameConversation game(killedDir);
    continueFromHome(game, true);
    Player player(game);
    for (int i = 0; i < kBefore; ++i) ASSERT_TRUE(player.move());
    moves = player.moves;
    goldAtKill = game.state()["gold"];
    ASSERT_EQ(::kill(game.pid(), SIGKILL), 0);
  }
  const json kept = storedLevel(killedDir);
  ASSERT_TRUE(kept.is_object()) << kept;
  EXPECT_EQ(kept["level"], kLevel);
  {
    GameConversation game(killedDir);
    ASSERT_EQ(game.ask("wait 100"), "ok");
    const json home = game.state();
    EXPECT_EQ(home["inProgress"], kLevel);
    EXPECT_EQ(home["windows"], json::array()) << "nothing to tell: the level was kept whole";
    continueFromHome(game, false);
    const json resumed = game.state();
    EXPECT_LE(resumed["gold"].get<int>() - goldAtKill, 3) << "no price: only the gold of the seconds run";
    EXPECT_EQ(resumed["play"]["table"].size(), kept["table"].size());
    EXPECT_TRUE(resumed["play"]["selected"].is_null());
    Player player(game);
    for (int i = 0; i < 400 && player.move(); ++i) {
    }
    moves.insert(moves.end(), player.moves.begin(), player.moves.end());
    EXPECT_EQ(result(game), straight);
    EXPECT_EQ(game.quit(), 0);
  }
  EXPECT_EQ(moves, straightMoves) << "the same cards were there to take, move for move";
  EXPECT_TRUE(storedLevel(killedDir).is_null());
}

// A damaged level is lost, and nothing else: the player is told once, Continue asks the price
// of the next level again, and the damaged value is kept aside in the store.
TEST_F(LevelKeptScenario, ADamagedLevelIsKeptAsideAndOnlyTheLevelIsLost) {
  const std::pair<const char*, std::string> cases[] = {
      {"not readable", "{\"level\": 10, \"deck\": ["},
      {"not usable", R"({"deck":[],"level":10,"table":[]})"},
  };
  int run = 0;
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    const fs::path dir = tmp / ("damaged" + std::to_string(run++));
    saveProgress(dir);
    ASSERT_TRUE(setStoredText(dir / (std::string(kStore) + ".db"), LevelInProgress::key, text));
    GameConversation game(dir);
    ASSERT_EQ(game.ask("wait 1000"), "ok");
    const json home = game.state();
    EXPECT_EQ(home["windows"], json({"ClickInfoUI"}));
    EXPECT_NE(home["windowTexts"].dump().find(LocalStoreManage::damagedText), std::string::npos);
    EXPECT_TRUE(home["inProgress"].is_null());
    EXPECT_EQ(home["maps"][0]["lastLevel"], kLevel - 1) << "the progress is whole";
    ASSERT_EQ(game.ask("tapname btn.onNext"), "ok");
    ASSERT_EQ(game.ask("wait 600"), "ok");
    ASSERT_EQ(game.ask("tapname playGame"), "ok");
    EXPECT_EQ(game.state()["windows"], json({"YesNoUI2"})) << "the level's price is asked again";
    EXPECT_EQ(game.quit(), 0);
    const auto damaged = damagedRows(dir / (std::string(kStore) + ".db"));
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(damaged[0].key, LevelInProgress::key);
    EXPECT_EQ(damaged[0].value, text);
  }
}

}  // namespace
