/*
 * Checks how command-line arguments become options and how the asset and data folders are chosen.
 * The option tests call the parser directly and tell success from failure by whether its error
 * text is empty, so no program is started. The folder tests build a small tree in a temporary
 * directory, or change HOME and XDG_DATA_HOME for the whole process and set them again before they
 * end.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/runtime/AppFolder.h"
#include "platform/runtime/Application.h"
#include "support/TempDir.h"

namespace {

using pf::AppFolder;
using pf::Application;

TEST(ApplicationOptions, ReadsEveryOption) {
  // Mixes the joined form (--seed=7) with the separate one (--data-dir /d); a lone dash counts as
  // the value of --script.
  auto p = Application::parse({"--data-dir", "/d", "--seed=7", "--script", "-", "--store-profile", "shop",
                               "--lang", "EN", "--demo"});
  ASSERT_EQ(p.error, "");
  EXPECT_TRUE(p.options.headless);  // a script runs headless
  EXPECT_EQ(p.options.dataDir, "/d");
  EXPECT_EQ(p.options.seed, 7u);
  EXPECT_EQ(p.options.script, "-");
  EXPECT_EQ(p.options.storeProfile, "shop");
  EXPECT_EQ(p.options.lang, "EN");
  EXPECT_TRUE(p.options.demo);

  auto window = Application::parse({});
  EXPECT_EQ(window.error, "");
  EXPECT_FALSE(window.options.headless);
  EXPECT_FALSE(window.options.seed);
  EXPECT_FALSE(window.options.demo);
  EXPECT_TRUE(Application::parse({"--help"}).help);
  // Without a script --headless alone is an error, yet the help flag must still be set beside it.
  EXPECT_TRUE(Application::parse({"--headless", "--help"}).help);
}

TEST(ApplicationOptions, RejectsWhatItCannotUse) {
  // The long run of nines lies past 18446744073709551615, the largest unsigned 64-bit number.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},           {"--seed"},       {"--seed", "-1"},   {"--seed", "12x"},
      {"--seed", "99999999999999999999"},      {"--data-dir"},     {"--script="},
      {"--headless"},        {"extra"},        {"--lang"},
  };
  for (const auto& args : bad)
    EXPECT_NE(Application::parse(args).error, "") << ::testing::PrintToString(args);
}

TEST(AppFolderTest, FindsTheNearestFolderHoldingAssets) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "app/assets");
  std::filesystem::create_directories(dir.path() / "app/lib/deep");
  EXPECT_EQ(AppFolder::findFrom(dir.path() / "app/lib/deep"), std::filesystem::canonical(dir.path() / "app"));
  EXPECT_EQ(AppFolder::findFrom(dir.path() / "app"), std::filesystem::canonical(dir.path() / "app"));
  // The search only climbs: app/ below the starting folder is not considered.
  EXPECT_EQ(AppFolder::findFrom(dir.path()), std::nullopt);
  // The test program itself sits in the build tree of the sources, which hold assets/.
  EXPECT_TRUE(std::filesystem::is_directory(AppFolder::appDir() / "assets"));
}

TEST(AppFolderTest, DataFolderFollowsTheOptionThenXdgThenHome) {
  // Copied into strings at once, because a later setenv may invalidate the pointer getenv
  // returned.
  std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", "/home/player", 1);
  setenv("XDG_DATA_HOME", "/xdg", 1);
  EXPECT_EQ(AppFolder::dataDir("/given"), "/given");
  EXPECT_EQ(AppFolder::dataDir(), "/xdg/pairfall");
  setenv("XDG_DATA_HOME", "relative", 1);  // only absolute XDG paths count
  EXPECT_EQ(AppFolder::dataDir(), "/home/player/.local/share/pairfall");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(AppFolder::dataDir(), "/home/player/.local/share/pairfall");
  if (oldXdg.empty()) unsetenv("XDG_DATA_HOME"); else setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
  setenv("HOME", oldHome.c_str(), 1);
}

}  // namespace
