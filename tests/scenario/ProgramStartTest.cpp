#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/gameData/GameData.h"
#include "game/gameData/GameReset.h"
#include "game/gameData/LocalStoreManage.h"
#include "platform/store/KeyValueStore.h"
#include "support/ScriptRun.h"

// The real program started headless on a data folder, once or several times.
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class ProgramStartTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir.path().empty()); }

  ScriptRun play(const std::string& script, const std::vector<std::string>& extra = {}) {
    return runScript(dir, dir / "data", script, extra);
  }

  std::optional<json> stored(const std::string& key) {
    return pf::KeyValueStore::open(dir / "data", "RIVUV11")->get(key);
  }

  TempDir dir;
};

TEST_F(ProgramStartTest, FirstStartReachesHomeWithANewGameAndStoresBothRecords) {
  ScriptRun r = play("state\nwait 10000\nstate\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.states.size(), 2u);
  const json& home = r.states[0];
  EXPECT_EQ(home["screen"], "home");
  EXPECT_EQ(home["level"], 1);
  EXPECT_EQ(home["bigLevel"], 1);
  ASSERT_EQ(home["maps"].size(), 5u);
  EXPECT_EQ(home["maps"][0]["unlocked"], true);
  EXPECT_EQ(home["maps"][1]["unlocked"], false);
  EXPECT_EQ(home["user"]["userPrivacy"], false);
  // Ten idle seconds pay ten gold.
  EXPECT_EQ(r.states[1]["gold"].get<int>() - home["gold"].get<int>(), 10);
  EXPECT_TRUE(stored("demo"));
  EXPECT_TRUE(stored("USER_DATA"));
}

TEST_F(ProgramStartTest, ASecondStartShowsWhatTheFirstSaved) {
  // A record as an earlier run left it: a result on level 1, map 2 opened with gold, level 57.
  GameReset::resetAll();
  GameData& saved = GameData::instance();
  saved.onNewGame();
  saved.isNewGame = true;
  saved.gold = 777;
  saved.level = 57;
  saved.levelData[0]->levelList[0]->setStartLevel(2);
  saved.levelData[0]->levelList[0]->onResult();
  saved.levelData[1]->isGoldLock = true;
  {
    auto store = pf::KeyValueStore::open(dir / "data", "RIVUV11");
    store->put("demo", saved.toJson());
    store->put("USER_DATA", json{{"userPrivacy", true}, {"isTaptapLogin", 1}});
    ASSERT_TRUE(store->writeNow());
  }
  GameReset::resetAll();

  ScriptRun r = play("state\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.states.size(), 1u);
  const json& s = r.states[0];
  EXPECT_EQ(s["gold"], 777);
  EXPECT_EQ(s["level"], 1);
  EXPECT_EQ(s["maps"][0]["lastLevel"], 1);
  EXPECT_EQ(s["maps"][0]["stars"], 2);
  EXPECT_EQ(s["maps"][1]["goldLock"], true);
  EXPECT_EQ(s["maps"][1]["unlocked"], true);
  EXPECT_EQ(s["user"]["userPrivacy"], true);
  EXPECT_EQ(s["user"]["isTaptapLogin"], 1);
}

// The gold earned since start-up reaches the store whichever way the program is left, and the
// next start shows it: the script's `quit` and its end leave as the window's close button does,
// and the back key leaves from home.
TEST_F(ProgramStartTest, LeavingWritesTheGoldEarned) {
  for (const char* ending : {"quit\n", "", "tapname onOK\nkey back\nstate\n"}) {
    SCOPED_TRACE(ending);
    fs::remove_all(dir / "data");
    ScriptRun first = play(std::string("wait 5000\nstate\n") + ending);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(first.states.size(), 1u) << "the run goes on after the back key at home";
    auto demo = stored("demo");
    ASSERT_TRUE(demo);
    EXPECT_EQ((*demo)["gold"], first.states[0]["gold"]);

    ScriptRun second = play("state\nquit\n");
    ASSERT_EQ(second.states.size(), 1u);
    EXPECT_EQ(second.states[0]["gold"], first.states[0]["gold"]);
  }
}

// A data folder that cannot be made (here a path through a regular file) costs the saves, not the
// game: it still plays and tells the player that progress cannot be saved.
TEST_F(ProgramStartTest, AMissingDataFolderStillPlaysAndReportsTheFailedSave) {
  std::ofstream(dir / "file") << "x";
  ScriptRun r = runScript(dir, dir / "file" + "/data", "state\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.states.size(), 1u);
  EXPECT_EQ(r.states[0]["screen"], "home");
  EXPECT_NE(r.states[0]["windowTexts"].dump().find(LocalStoreManage::unreadableText), std::string::npos)
      << r.states[0]["windowTexts"];
}

// A copy of the application folder, so that its files can be broken without touching the real one.
fs::path copyOfTheApplication(const TempDir& dir) {
  const fs::path real = fs::path(PAIRFALL_BINARY).parent_path();
  const fs::path app = dir / "app";
  fs::create_directories(app);
  fs::copy_file(PAIRFALL_BINARY, app / "pairfall");
  fs::copy_file(fs::canonical(real / "GameV1.lib"), app / "GameV1.lib");
  fs::copy(fs::canonical(real / "assets"), app / "assets", fs::copy_options::recursive);
  return app;
}

TEST_F(ProgramStartTest, LibrariesThatLackASymbolOrBreakStopWithTheirNameAndStatus1) {
  const fs::path app = copyOfTheApplication(dir);
  std::ofstream(dir / "script.txt") << "state\nquit\n";
  auto start = [&] {
    return runProcess({"/usr/bin/env", "SDL_AUDIODRIVER=dummy", (app / "pairfall").string(), "--headless",
                       "--data-dir", dir / "data", "--script", dir / "script.txt"});
  };

  std::ofstream(app / "assets/swf/ui2.lib", std::ios::trunc) << "# nothing here\n";
  ProcessResult empty = start();
  EXPECT_EQ(empty.status, 1);
  EXPECT_NE(empty.err.find("lack the symbol HomeUI"), std::string::npos) << empty.err;
  EXPECT_EQ(empty.out.find('{'), std::string::npos) << "no script command runs after a failed start";

  std::ofstream(app / "assets/swf/ui2.lib", std::ios::trunc) << "symbol Broken clip\n  wobble _ x=1\nend\n";
  ProcessResult broken = start();
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.err.find("ui2.lib:2"), std::string::npos) << broken.err;
}

TEST_F(ProgramStartTest, UnknownStartOptionsStopWithAMessage) {
  ScriptRun profile = play("state\n", {"--store-profile", "nowhere"});
  EXPECT_EQ(profile.status, 1);
  EXPECT_NE(profile.err.find("nowhere"), std::string::npos) << profile.err;
  EXPECT_TRUE(profile.states.empty());

  ScriptRun lang = play("state\n", {"--lang", "XX"});
  EXPECT_EQ(lang.status, 1);
  EXPECT_NE(lang.err.find("XX"), std::string::npos) << lang.err;

  ScriptRun english = play("state\nquit\n", {"--lang", "EN", "--store-profile", "tap_tap"});
  EXPECT_EQ(english.status, 0) << english.err;
  ASSERT_EQ(english.states.size(), 1u);
  EXPECT_EQ(english.states[0]["screen"], "home");
}

}  // namespace
