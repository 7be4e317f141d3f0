#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ScriptRun.h"

// The help, statistics and achievements windows, the sound switch and Continue, played through
// the real program headless, across restarts on one data folder.
namespace {

using nlohmann::json;

class WindowsScenario : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir.path().empty()); }

  std::vector<json> play(const std::string& script, const std::string& data = "data") {
    ScriptRun run = runScript(dir, dir / data, script);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.states;
  }

  // The script that plays level 1 to its last pair. Card serials depend on everything dealt
  // before, so they are read from a first run of the same start.
  std::string level1ToItsLastPair() {
    const auto probe = play(std::string(kConsentToLevel1) + "state\n", "probe");
    EXPECT_EQ(probe.size(), 1u);
    if (probe.empty()) return {};
    std::vector<int> keys;
    for (const auto& c : probe[0]["play"]["table"]) keys.push_back(c["key"]);
    EXPECT_EQ(keys.size(), 8u);
    if (keys.size() != 8u) return {};
    std::string script = kConsentToLevel1;
    // The front row first; then the back row, freed 1000 ms after the pairs.
    for (int i : {4, 5, 6, 7}) script += "tapcard " + std::to_string(keys[i]) + "\n";
    script += "wait 1600\n";
    for (int i : {0, 1, 2, 3}) script += "tapcard " + std::to_string(keys[i]) + "\n";
    return script;
  }
  // The same, on through its result to level select.
  std::string level1Played() { return level1ToItsLastPair() + "wait 6000\ntapname backMenu\nwait 1000\n"; }

  static json windowTexts(const json& state, const std::string& window) {
    for (std::size_t i = 0; i < state["windows"].size(); ++i)
      if (state["windows"][i] == window) return state["windowTexts"][i];
    return nullptr;
  }

  TempDir dir;
};

TEST_F(WindowsScenario, TheHelpOpensFromHomeSettingsAndF1AndOneAtATime) {
  const auto states = play(std::string(kConsentToLevel1) + R"(key help
wait 100
key help
wait 100
state
tapname btn.onExit
wait 100
key back
wait 600
tapname onHelp
wait 100
state
key back
wait 100
tapname onExitGame
wait 700
tapname onOK
wait 1000
key back
wait 1000
tapname onHelp
wait 100
state
key back
wait 100
tapname onPrivacy
wait 100
state
tapname onSection4
wait 100
state
)");
  ASSERT_EQ(states.size(), 5u);
  // F1 on the table: one help window, however often it is pressed, on its rules, a tab for
  // each section.
  EXPECT_EQ(states[0]["windows"], json::array({"HelpWinUI2"}));
  const json help = windowTexts(states[0], "HelpWinUI2");
  // The title, the five tabs and the close button, then the lines.
  ASSERT_GT(help.size(), 8u);
  EXPECT_EQ(help[1], "玩法");
  EXPECT_EQ(help[5], "隐私");
  EXPECT_EQ(help[7].get<std::string>().rfind("·点两张点数相同的牌", 0), 0u) << help[7];
  // From the settings window, above it.
  EXPECT_EQ(states[1]["windows"], json::array({"SetWinUI", "HelpWinUI2"}));
  // From home's 玩法, on the rules; its 隐私政策 opens it on the privacy policy, which says
  // nothing of a login or a real-name check where the platform has neither.
  EXPECT_EQ(states[2]["screen"], "home");
  EXPECT_EQ(states[2]["windows"], json::array({"HelpWinUI2"}));
  EXPECT_EQ(windowTexts(states[2], "HelpWinUI2")[7], help[7]);
  const std::string privacy = windowTexts(states[3], "HelpWinUI2").dump();
  EXPECT_NE(privacy.find("只保存在本机"), std::string::npos) << privacy;
  EXPECT_EQ(privacy.find("登录"), std::string::npos) << privacy;
  EXPECT_EQ(privacy.find("实名"), std::string::npos) << privacy;
  EXPECT_NE(windowTexts(states[4], "HelpWinUI2").dump().find("·F1：打开本帮助。"), std::string::npos)
      << "the keys' tab";
}

TEST_F(WindowsScenario, StatisticsShowTheFiguresOfALevelPlayed) {
  const auto states = play(level1Played() + "key back\nwait 1000\ntapname top\nwait 800\nstate\n");
  ASSERT_EQ(states.size(), 1u);
  const json& s = states[0];
  EXPECT_EQ(s["screen"], "home");
  const json texts = windowTexts(s, "TJWinUI");
  ASSERT_TRUE(texts.is_array()) << s["windows"];
  auto after = [&](const std::string& caption) -> std::string {
    for (std::size_t i = 0; i + 1 < texts.size(); ++i)
      if (texts[i] == caption) return texts[i + 1];
    ADD_FAILURE() << "no " << caption << " in " << texts;
    return {};
  };
  EXPECT_EQ(after("第1章 · 青青草原"), "1/20");
  EXPECT_EQ(after("星星"), "3/300");
  EXPECT_EQ(after("配对"), "4");
  EXPECT_EQ(after("最高连击"), "4") << "four pairs without a draw";
  EXPECT_EQ(after("小憩次数"), "0");
  EXPECT_EQ(after("花费金币"), "100") << "the level's price";
  // Every second paid a gold, and level 1's left-over draws paid more.
  const int earned = std::stoi(after("获得金币"));
  EXPECT_EQ(earned, s["gold"].get<int>() - 10000 + 100);
  EXPECT_NE(after("游戏时间").find("秒"), std::string::npos);
}

// Once the table is cleared it takes no input, the back key's pause included.
TEST_F(WindowsScenario, TheBackKeyOpensNoPauseAfterTheLastPair) {
  const auto states = play(level1ToItsLastPair() + "key back\nwait 100\nstate\nwait 6000\nstate\n");
  ASSERT_EQ(states.size(), 2u);
  EXPECT_TRUE(states[0]["play"]["ended"]);
  EXPECT_EQ(states[0]["windows"], json::array());
  EXPECT_EQ(states[1]["windows"], json::array({"NextLevelUI"}));
}

TEST_F(WindowsScenario, ContinueAfterARestartOffersTheNextLevelForItsPrice) {
  play(level1Played() + "quit\n");
  const auto states = play(R"(wait 1000
state
tapname playGame
wait 800
state
tapname onOK
wait 1000
state
)");
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[0]["maps"][0]["lastLevel"], 1);
  EXPECT_EQ(states[1]["screen"], "home");
  EXPECT_EQ(states[1]["windows"], json::array({"YesNoUI2"}));
  EXPECT_EQ(states[2]["screen"], "play");
  EXPECT_EQ(states[2]["level"], 2);
  EXPECT_EQ(states[2]["gold"].get<int>(), states[1]["gold"].get<int>() - 100 + 1);
}

TEST_F(WindowsScenario, TheSpeakerSwitchesTheSoundAndTheSwitchIsKeptAfterARestart) {
  const auto first = play("wait 1000\ntapname onOK\nwait 300\ntapname sod\nstate\n");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0]["sound"]["switch"], "off");
  const auto second = play("wait 1000\nstate\ntapname sod\nstate\n");
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0]["sound"]["switch"], "off");
  EXPECT_EQ(second[0]["sound"]["music"], 0);
  EXPECT_EQ(second[1]["sound"]["switch"], "on");
  const auto third = play("wait 1000\nstate\n");
  ASSERT_EQ(third.size(), 1u);
  EXPECT_EQ(third[0]["sound"]["switch"], "on");
}

// A first level select: one open level, nineteen closed ones that still show their numbers
// beside a lock.
TEST_F(WindowsScenario, ClosedLevelsShowTheirNumberAndALock) {
  const ScriptRun run = runScript(dir, dir / "data", "wait 1000\ntapname onOK\nwait 300\ntapname onNewGame\nwait 1500\n"
                                                     "find lockMc\nfind levelTxt\nfind onPlay\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.finds.size(), 3u);
  EXPECT_EQ(run.finds[0].size(), 19u);
  EXPECT_EQ(run.finds[1].size(), 20u);
  EXPECT_EQ(run.finds[2].size(), 2u) << "level 1's button and the screen's play button";
}

// The achievements list takes the wheel wherever the pointer is over its viewport, the gaps
// between rows included (y 490 is one).
TEST_F(WindowsScenario, TheWheelScrollsTheAchievementsARowPerNotch) {
  const auto states = play(R"(wait 1000
tapname onOK
wait 300
tapname onNewGame
wait 1500
tapname onCJ
wait 800
state
wheel 240 490 3
state
wheel 240 300 -1
state
wheel 240 700 -100
state
wheel 240 490 100
state
)");
  ASSERT_EQ(states.size(), 5u);
  // The first row on show: the texts of the window after its title, rows outside being hidden.
  auto firstRow = [&](const json& state) {
    const json texts = windowTexts(state, "CJWinUI");
    if (!texts.is_array() || texts.size() < 2) return std::string();
    const std::string row = texts[1];
    return row.substr(0, row.find('.'));
  };
  const std::vector<std::string> expected = {"1", "4", "3", "1", "35"};
  for (std::size_t i = 0; i < states.size(); ++i) EXPECT_EQ(firstRow(states[i]), expected[i]) << "state " << i;
}

}  // namespace
