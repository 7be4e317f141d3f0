#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ScriptRun.h"

// A level played through the real program with the script driver: cards tapped by serial, the
// level end, the result window and the way back to level select; and the settings window.
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class PlayLevelScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "pf-play-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Every run starts from a new game on a data folder of its own.
  std::vector<json> play(const std::string& script) {
    const fs::path data = dir / ("data" + std::to_string(runs++));
    std::ofstream(dir / "script.txt") << script;
    const std::string cmd = std::string("SDL_AUDIODRIVER=dummy '") + PAIRFALL_BINARY + "' --headless --data-dir '" +
                            data.string() + "' --script '" + (dir / "script.txt").string() + "' >'" +
                            (dir / "out.txt").string() + "' 2>'" + (dir / "err.txt").string() + "'";
    const int rc = std::system(cmd.c_str());
    std::stringstream err;
    err << std::ifstream(dir / "err.txt").rdbuf();
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << err.str();
    std::vector<json> states;
    std::ifstream out(dir / "out.txt");
    for (std::string line; std::getline(out, line);)
      if (!line.empty() && line[0] == '{') states.push_back(json::parse(line));
    return states;
  }

  static bool hasWindow(const json& state, const std::string& name) {
    for (const auto& w : state["windows"])
      if (w == name) return true;
    return false;
  }

  fs::path dir;
  int runs = 0;
};

// Level 1 deals 1, 1, 2, 2 in its back row and 3, 3, 4, 4 over them.
TEST_F(PlayLevelScenario, Level1PlayedByTapsEndsInItsResultAndOpensLevel2) {
  auto first = play(std::string(kConsentToLevel1) + "state\n");
  ASSERT_EQ(first.size(), 1u);
  const json& table = first[0]["play"]["table"];
  ASSERT_EQ(table.size(), 8u);
  std::vector<int> keys;
  for (const auto& c : table) keys.push_back(c["key"]);
  std::string script = kConsentToLevel1;
  // The front row first; then the back row, freed by the cover test 1000 ms after the pairs.
  for (int i : {4, 5, 6, 7}) script += "tapcard " + std::to_string(keys[i]) + "\n";
  script += "wait 1600\nstate\n";
  for (int i : {0, 1, 2, 3}) script += "tapcard " + std::to_string(keys[i]) + "\n";
  // The fourth pair paid the award: 10 + award draws are counted, and the window waits for them.
  // "继续" then offers level 2 for its price.
  script += "wait 1100\nstate\nwait 3500\nstate\ntapname onNext\nwait 100\nstate\ntapname onOK\nwait 800\nstate\n";
  auto states = play(script);
  ASSERT_EQ(states.size(), 5u);
  EXPECT_EQ(states[0]["play"]["table"].size(), 4u);
  EXPECT_EQ(states[0]["play"]["combo"], 2);
  EXPECT_TRUE(states[1]["play"]["table"].empty());
  EXPECT_TRUE(states[1]["play"]["ended"]);
  EXPECT_FALSE(hasWindow(states[1], "NextLevelUI")) << "n draws left: the window waits n × 200 + 1000 ms";
  EXPECT_TRUE(hasWindow(states[2], "NextLevelUI"));
  EXPECT_EQ(states[2]["play"]["draws"], 0);
  EXPECT_EQ(states[2]["play"]["stars"], 3) << "four pairs and the left-over draws, 8.75 each";
  EXPECT_EQ(states[3]["windows"], json({"NextLevelUI", "YesNoUI2"}));
  EXPECT_NE(states[3]["windowTexts"][1].dump().find("消耗金币100"), std::string::npos);
  EXPECT_EQ(states[4]["screen"], "play");
  EXPECT_EQ(states[4]["level"], 2);
  EXPECT_EQ(states[4]["gold"].get<int>() - states[2]["gold"].get<int>(), -100 + 1) << "the price, and a second's gold";
  EXPECT_EQ(states[4]["maps"][0]["lastLevel"], 1);
  EXPECT_EQ(states[4]["maps"][0]["stars"], 3);
}

TEST_F(PlayLevelScenario, TheSettingsWindowGoesBackToTheLevelOrOutWithoutAResult) {
  auto states = play(std::string(kConsentToLevel1) +
                     "state\ntapname btn.onExit\nwait 600\nstate\ntapname btn.onExit\nwait 700\nstate\n"
                     "tapname btn.onExit\nwait 600\ntapname onExitGame\nwait 700\nstate\n"
                     "tapname onNO\nwait 100\nstate\ntapname onExitGame\nwait 700\ntapname onOK\nwait 800\nstate\n");
  ASSERT_EQ(states.size(), 6u);
  EXPECT_TRUE(hasWindow(states[1], "SetWinUI"));
  EXPECT_FALSE(hasWindow(states[2], "SetWinUI"));
  EXPECT_EQ(states[2]["screen"], "play");
  EXPECT_EQ(states[2]["play"]["table"], states[0]["play"]["table"]) << "the level goes on unchanged";
  // Leaving asks first, and says what is lost.
  EXPECT_EQ(states[3]["windows"], json({"SetWinUI", "YesNoUI2"}));
  EXPECT_EQ(states[3]["windowTexts"][1][0], "确定退出本关吗？\n本关进度将丢失，入场金币不退还。");
  EXPECT_EQ(states[4]["windows"], json({"SetWinUI"})) << "NO: the level goes on";
  EXPECT_EQ(states[4]["inProgress"], 1);
  EXPECT_EQ(states[5]["screen"], "select");
  EXPECT_TRUE(states[5]["inProgress"].is_null()) << "left: no level to continue";
  EXPECT_EQ(states[5]["maps"][0]["lastLevel"], 0);
  EXPECT_EQ(states[5]["maps"][0]["stars"], 0);
}

// "重新开始本关" deals the level again for its price, through the price prompt of a level's start.
TEST_F(PlayLevelScenario, TheSettingsWindowRestartsTheLevelForItsPrice) {
  auto first = play(std::string(kConsentToLevel1) + "state\n");
  ASSERT_EQ(first.size(), 1u);
  std::vector<int> keys;
  for (const auto& c : first[0]["play"]["table"]) keys.push_back(c["key"]);
  ASSERT_EQ(keys.size(), 8u);
  auto states = play(std::string(kConsentToLevel1) + "tapcard " + std::to_string(keys[4]) + "\ntapcard " +
                     std::to_string(keys[5]) + "\nwait 1600\nstate\ntapname btn.onExit\nwait 600\n"
                     "tapname onRestart\nwait 100\nstate\ntapname onOK\nwait 1000\nstate\n");
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[0]["play"]["table"].size(), 6u);
  EXPECT_EQ(states[1]["windows"], json({"SetWinUI", "YesNoUI2"}));
  EXPECT_NE(states[1]["windowTexts"][1].dump().find("消耗金币100"), std::string::npos);
  EXPECT_EQ(states[2]["screen"], "play");
  EXPECT_EQ(states[2]["windows"], json::array());
  EXPECT_EQ(states[2]["level"], 1);
  EXPECT_EQ(states[2]["play"]["table"].size(), 8u) << "dealt again";
  EXPECT_EQ(states[2]["play"]["undo"], 0);
  EXPECT_EQ(states[2]["stats"][2], 1) << "the pair made before counts";
  EXPECT_EQ(states[2]["gold"].get<int>() - states[1]["gold"].get<int>(), -100 + 1) << "the price, and a second's gold";
}

}  // namespace
