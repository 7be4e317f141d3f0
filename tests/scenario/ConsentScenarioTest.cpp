#include <gtest/gtest.h>

#include <ctime>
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
tap 240 520
tap 160 784
tap 320 784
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
  // The home buttons under the dark background (play, the rules, the policy) did nothing: no
  // screen switch, no new window.
  EXPECT_EQ(first[1]["screen"], "home");
  EXPECT_EQ(first[1]["windows"], json::array({"UserPrivacyUI"}));
  EXPECT_EQ(first[2]["windows"], json::array());
  EXPECT_EQ(first[2]["user"]["userPrivacy"], true);

  const auto second = play("wait 1500\nstate\ntap 240 520\nwait 1000\nstate\n");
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

// A date of the calendar 18 years before today, moved by `days`, as the eight digits of an
// identity number's birth-date field.
std::string birthDigits(int days) {
  const std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);
  std::tm birth{};
  birth.tm_year = today.tm_year - 18;
  birth.tm_mon = today.tm_mon;
  birth.tm_mday = today.tm_mday + days;
  birth.tm_hour = 12;
  std::mktime(&birth);  // into a real date of that year
  char digits[16];
  std::strftime(digits, sizeof digits, "%Y%m%d", &birth);
  return digits;
}

// Each entry typed into the identity window as a player would, one run each.
TEST_F(ConsentScenario, TheIdentityCheckRefusesWhatItMustAndPassesAnAdult) {
  struct Case {
    std::string name, number, message;
  };
  const std::vector<Case> cases = {
      {"", "110101199001011234", "名字不能为空"},
      {"张三", "1101011990010112345", "身份证号码错误"},  // 19 characters: the field keeps them all
      {"张三", "110101199002301234", "身份证号码错误"},   // no 30 February
      {"张三", "110101" + birthDigits(1) + "1234", "年龄不足！"},  // 18 tomorrow
      {"张三", "110101" + birthDigits(-1) + "1234", "认证成功！"},
  };
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    std::string script = "wait 1500\ntapname onOK\nwait 300\n";
    if (!c.name.empty()) script += "focus txt1.txt1\ntype " + c.name + "\n";
    script += "focus txt2.txt1\ntype " + c.number + "\ntapname onLogin\nstate\n";
    ScriptRun r = runScript(dir, dir / ("data" + std::to_string(run++)), script, {"--store-profile", "app_store1"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.states.size(), 1u);
    EXPECT_EQ(r.states[0]["messages"], json::array({c.message}));
    const bool passed = c.message == "认证成功！";
    EXPECT_EQ(r.states[0]["windows"], passed ? json::array() : json::array({"IDCardLoginWinUI"}));
    EXPECT_EQ(r.states[0]["user"]["isTaptapLogin"], passed ? 1 : 0);
  }
}

}  // namespace
