/*
 * Drives a running game by text commands from the consent window to a bought first level, then
 * compares the gold it reports with the gold in its store on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "game/gameData/LocalStoreManage.h"
#include "game/layer/Main.h"
#include "platform/store/KeyValueStore.h"
#include "support/GameConversation.h"
#include "support/TempDir.h"

namespace {

// Opens the store separately while the game still runs, so the result comes from the data folder
// and not from the game's state reply; -1 means no record, or a record without gold.
int storedGold(const std::filesystem::path& dataDir) {
  auto store = pf::KeyValueStore::open(dataDir, Main::storeBaseName + std::to_string(Main::storeVersion));
  auto saved = store->get(LocalStoreManage::defaultKey);
  return saved ? saved->value("gold", -1) : -1;
}

TEST(LevelPurchase, BuyingLevelOneFromLevelSelectStartsItAndSavesTheGold) {
  TempDir tmp;
  const std::string dir = tmp / "data";
  {
    GameConversation game(dir);
    ASSERT_EQ(game.ask("wait 500"), "ok");
    ASSERT_EQ(game.state()["windows"], nlohmann::json({"UserPrivacyUI"}));
    ASSERT_EQ(game.ask("tapname onOK"), "ok");  // consent
    ASSERT_EQ(game.ask("wait 500"), "ok");
    ASSERT_EQ(game.ask("tapname onNewGame"), "ok");
    ASSERT_EQ(game.ask("wait 1000"), "ok");
    ASSERT_EQ(game.state()["screen"], "select");

    ASSERT_EQ(game.ask("tap 81 260"), "ok");  // the first level icon
    auto asked = game.state();
    ASSERT_EQ(asked["windows"], nlohmann::json({"YesNoUI2"}));
    EXPECT_NE(asked["windowTexts"][0][0].get<std::string>().find("消耗金币100"), std::string::npos);
    // Taken while the prompt is still open, before the price is paid: 10000 here must be 9900 in
    // the store after OK.
    const int before = asked["gold"];

    ASSERT_EQ(game.ask("tapname onOK"), "ok");
    auto playing = game.state();
    EXPECT_EQ(playing["screen"], "play");
    EXPECT_EQ(playing["level"], 1);
    EXPECT_EQ(playing["windows"], nlohmann::json::array());
    // The price was paid and written at once (the per-second gold may follow it in the same frame).
    EXPECT_EQ(storedGold(dir), before - 100);
    EXPECT_GE(playing["gold"].get<int>(), before - 100);
    // The upper bound leaves room for gold earned meanwhile: from 10000, a reply of 9900 to 9910
    // passes.
    EXPECT_LE(playing["gold"].get<int>(), before - 100 + 10);
    game.ask("quit");
  }
}

}  // namespace
