#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The privacy consent and the login step, played through the real program headless.
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class ConsentScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "pf-consent-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Every `state` line of one run on the test's data folder.
  std::vector<json> play(const std::string& script, const std::string& extra = "") {
    std::ofstream(dir / "script.txt") << script;
    const std::string cmd = std::string("SDL_AUDIODRIVER=dummy '") + PAIRFALL_BINARY + "' --headless --data-dir '" +
                            (dir / "data").string() + "' --script '" + (dir / "script.txt").string() + "' " + extra +
                            " >'" + (dir / "out.txt").string() + "' 2>'" + (dir / "err.txt").string() + "'";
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

  fs::path dir;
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
                          "--store-profile app_store1");
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0]["windows"], json::array({"IDCardLoginWinUI"}));
  EXPECT_EQ(first[1]["windows"], json::array());
  EXPECT_EQ(first[1]["user"]["isTaptapLogin"], 1);

  const auto second = play("wait 1500\nstate\n", "--store-profile app_store1");
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0]["windows"], json::array());
}

}  // namespace
