#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ScriptRun.h"

// The back key (and the menu key, which acts alike) played through the real program headless:
// it answers the topmost window as its close or cancel button would, pauses the table, leads
// from level select home and leaves the game only from home.
namespace {

using nlohmann::json;

class BackKeyScenario : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir.path().empty()); }

  ScriptRun play(const std::string& script) {
    ScriptRun run = runScript(dir, dir / "data", script);
    EXPECT_EQ(run.status, 0) << run.err;
    return run;
  }

  TempDir dir;
};

TEST_F(BackKeyScenario, TheConsentWindowIgnoresItAndTheHelpAboveItCloses) {
  const ScriptRun run = play(R"(wait 1500
key back
key menu
wait 500
state
tapname onLook
wait 100
state
key back
wait 100
state
)");
  ASSERT_EQ(run.states.size(), 3u);
  EXPECT_EQ(run.states[0]["screen"], "home");
  EXPECT_EQ(run.states[0]["windows"], json::array({"UserPrivacyUI"})) << "the run goes on, consent still asked";
  EXPECT_EQ(run.states[1]["windows"], json::array({"UserPrivacyUI", "HelpWinUI2"}));
  EXPECT_EQ(run.states[2]["windows"], json::array({"UserPrivacyUI"}));
}

TEST_F(BackKeyScenario, OneStepBackAtATimeUntilHomeLeavesTheGame) {
  const ScriptRun run = play(R"(wait 1000
tapname onOK
wait 500
tapname onReNewGame
wait 700
state
key back
wait 100
state
tapname onNewGame
wait 1500
tapname onCJ
wait 700
key back
wait 700
state
tapname btn.onPlay
wait 800
tapname onOK
wait 1500
state
key back
wait 600
state
key menu
wait 700
state
key back
wait 600
tapname onExitGame
wait 700
state
key back
wait 700
state
tapname onExitGame
wait 700
tapname onOK
wait 1000
key back
wait 1000
state
key back
state
)");
  ASSERT_EQ(run.states.size(), 9u) << "the game went on after the back key at home";
  const auto& s = run.states;
  // The reset question answers NO: nothing is reset.
  EXPECT_EQ(s[0]["windows"], json::array({"YesNoUI2"}));
  EXPECT_EQ(s[1]["windows"], json::array());
  EXPECT_EQ(s[1]["gold"], s[0]["gold"]);
  // The achievements window closes; level select stays.
  EXPECT_EQ(s[2]["screen"], "select");
  EXPECT_EQ(s[2]["windows"], json::array());
  // On the table: the settings window opens (a pause) and the menu key closes it, the level
  // unchanged.
  EXPECT_EQ(s[3]["screen"], "play");
  EXPECT_EQ(s[4]["windows"], json::array({"SetWinUI"}));
  EXPECT_EQ(s[5]["windows"], json::array());
  EXPECT_EQ(s[5]["screen"], "play");
  EXPECT_EQ(s[5]["play"]["table"], s[3]["play"]["table"]);
  // Leaving the level asks first; the back key answers NO and the settings window stays.
  EXPECT_EQ(s[6]["windows"], json::array({"SetWinUI", "YesNoUI2"}));
  EXPECT_EQ(s[7]["windows"], json::array({"SetWinUI"}));
  EXPECT_EQ(s[7]["screen"], "play");
  // From level select back home, where the next back key leaves.
  EXPECT_EQ(s[8]["screen"], "home");
  EXPECT_EQ(s[8]["windows"], json::array());
}

// The free gold is a gold break of the game's own: it counts down and pays at its end; leaving
// it early (its button or the back key) asks first, a "stay" goes on, a "leave" gives the gold up
// without a word.
TEST_F(BackKeyScenario, TheGoldBreakPaysAtItsEndAndLeavingItEarlyAsksFirst) {
  const ScriptRun run = play(R"(wait 1000
tapname onOK
wait 300
tapname onNewGame
wait 1500
tapname onFreeGold
wait 600
tapname onOK
wait 1000
state
key back
wait 700
state
key back
wait 700
wait 3000
state
tapname onLeave
wait 700
tapname onOK
wait 700
state
wait 40000
tapname onFreeGold
wait 600
tapname onOK
wait 600
advert complete
wait 700
state
)");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.states.size(), 5u);
  const auto& s = run.states;
  // The break lies above the screen's windows, says what it pays and counts its seconds.
  EXPECT_EQ(s[0]["windows"], json::array({"GoldBreakUI"}));
  const json breakTexts = s[0]["windowTexts"][0];
  EXPECT_NE(std::find(breakTexts.begin(), breakTexts.end(), "+2000金币"), breakTexts.end()) << breakTexts;
  EXPECT_NE(std::find(breakTexts.begin(), breakTexts.end(), "还剩14秒"), breakTexts.end()) << breakTexts;
  // The back key asks whether to give the gold up.
  EXPECT_EQ(s[1]["windows"], json::array({"GoldBreakUI", "YesNoUI2"}));
  EXPECT_EQ(s[1]["windowTexts"][1][0], "现在离开，就拿不到这2000金币了。确定离开吗？");
  // Once more: the question answers "stay", and the break goes on.
  EXPECT_EQ(s[2]["windows"], json::array({"GoldBreakUI"}));
  const json later = s[2]["windowTexts"][0];
  EXPECT_NE(std::find(later.begin(), later.end(), "还剩10秒"), later.end()) << later;
  // Leaving: no gold, no scolding, nothing counted.
  EXPECT_EQ(s[3]["windows"], json::array());
  EXPECT_EQ(s[3]["gold"].get<int>() - s[0]["gold"].get<int>(), 6) << "only the gold of the seconds gone by";
  EXPECT_EQ(s[3]["stats"][1], s[0]["stats"][1]) << "no break watched yet";
  // The next break, 40 s on, watched to its end, pays and is counted.
  EXPECT_EQ(s[4]["windows"], json::array({"ClickInfoUI"}));
  EXPECT_EQ(s[4]["windowTexts"][0][0], "恭喜你获得了金币2000个");
  EXPECT_EQ(s[4]["stats"][1], 1);
  EXPECT_GE(s[4]["gold"].get<int>() - s[3]["gold"].get<int>(), 2000);
}

}  // namespace
