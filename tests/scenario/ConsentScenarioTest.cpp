#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ScriptRun.h"

// The privacy consent and the login step, played through the real program headless.
namespace {

using nlohmann::json;

class ConsentScenario : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir.path().empty()); }

  // Every `state` line of one run on the test's data folder.
  std::vector<json> play(const std::string& script, const std::vector<std::string>& extra = {}) {
    ScriptRun run = runScript(dir, dir / "data", script, extra);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.states;
  }

  TempDir dir;
};

TEST_F(ConsentScenario, TheFirstStartIsBlockedUntilConsentAndARestartAsksNoMore) {
  const auto first = play(R"(wait 1500
state
tap 240 600
tap 240 700
tap 100 800
tap 386 800
wait 1000
state
tapname onOK
wait 500
state
)");
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0]["screen"], "home");
  EXPECT_EQ(first[0]["windows"], json::array({"UserPrivacyUI"}));
  EXPECT_EQ(first[0]["user"]["userPrivacy"], false);
  // The home buttons under the dark background did nothing: no screen switch, no new window.
  EXPECT_EQ(first[1]["screen"], "home");
  EXPECT_EQ(first[1]["windows"], json::array({"UserPrivacyUI"}));
  EXPECT_EQ(first[2]["windows"], json::array());
  EXPECT_EQ(first[2]["user"]["userPrivacy"], true);

  const auto second = play("wait 1500\nstate\ntap 240 600\nwait 1000\nstate\n");
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0]["windows"], json::array());
  EXPECT_EQ(second[0]["user"]["userPrivacy"], true);
  EXPECT_EQ(second[1]["screen"], "select");
}

TEST_F(ConsentScenario, AnAppStoreBuildWithRealNameAsksForTheIdentityCheckOnce) {
  const auto first = play(R"(wait 1500
tapname onOK
wait 300
state
focus txt1.txt1
type 张三
focus txt2.txt1
type 11010119900101123X
tapname onLogin
wait 300
state
)",
                          {"--store-profile", "app_store1"});
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0]["windows"], json::array({"IDCardLoginWinUI"}));
  EXPECT_EQ(first[1]["windows"], json::array());
  EXPECT_EQ(first[1]["user"]["isTaptapLogin"], 1);

  const auto second = play("wait 1500\nstate\n", {"--store-profile", "app_store1"});
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0]["windows"], json::array());
}

}  // namespace
