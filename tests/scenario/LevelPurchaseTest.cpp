#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "game/gameData/LocalStoreManage.h"
#include "game/layer/Main.h"
#include "platform/store/KeyValueStore.h"

namespace {

// The real program, headless, driven one command at a time through its standard input.
class Game {
 public:
  explicit Game(const std::string& dataDir) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      close(in[1]);
      close(out[0]);
      execl(PAIRFALL_BINARY, PAIRFALL_BINARY, "--headless", "--data-dir", dataDir.c_str(), "--seed", "3", "--script",
            "-", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = fdopen(in[1], "w");
    from_ = fdopen(out[0], "r");
  }
  ~Game() {
    if (to_) fclose(to_);
    if (from_) fclose(from_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  // Sends one command and returns its one-line answer.
  std::string ask(const std::string& command) {
    if (!to_ || !from_) return {};
    std::fprintf(to_, "%s\n", command.c_str());
    std::fflush(to_);
    std::string line;
    for (int c; (c = std::fgetc(from_)) != EOF && c != '\n';) line += static_cast<char>(c);
    return line;
  }
  nlohmann::json state() { return nlohmann::json::parse(ask("state")); }

 private:
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

int storedGold(const std::filesystem::path& dataDir) {
  auto store = pf::KeyValueStore::open(dataDir, Main::storeBaseName + std::to_string(Main::storeVersion));
  auto saved = store->get(LocalStoreManage::defaultKey);
  return saved ? saved->value("gold", -1) : -1;
}

TEST(LevelPurchase, BuyingLevelOneFromLevelSelectStartsItAndSavesTheGold) {
  const auto dir = std::filesystem::temp_directory_path() / ("pairfall-purchase-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  {
    Game game(dir.string());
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
    const int before = asked["gold"];

    ASSERT_EQ(game.ask("tapname onOK"), "ok");
    auto playing = game.state();
    EXPECT_EQ(playing["screen"], "play");
    EXPECT_EQ(playing["level"], 1);
    EXPECT_EQ(playing["windows"], nlohmann::json::array());
    // The price was paid and written at once (the per-second gold may follow it in the same frame).
    EXPECT_EQ(storedGold(dir), before - 100);
    EXPECT_GE(playing["gold"].get<int>(), before - 100);
    EXPECT_LE(playing["gold"].get<int>(), before - 100 + 10);
    game.ask("quit");
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
