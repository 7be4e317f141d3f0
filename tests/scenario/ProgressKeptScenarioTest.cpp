#include <gtest/gtest.h>

#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/gameData/GameData.h"
#include "game/gameData/GameReset.h"
#include "game/gameData/LocalStoreManage.h"
#include "platform/store/KeyValueStore.h"
#include "support/ScriptRun.h"
#include "support/SmallDisk.h"
#include "support/StoreFile.h"

// Saved progress under faults, through the real program: a store out of reach at start, damaged
// records and files, and two copies on one data folder.
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kStore = "RIVUV11";

// A player record with 10161 gold and the first three levels cleared, and consent given.
json progress() {
  GameReset::resetAll();
  GameData& data = GameData::instance();
  data.onNewGame();
  data.isNewGame = true;
  data.gold = 10161;
  for (int n = 1; n <= 3; ++n) {
    data.levelData[0]->getLevelData(n)->setStartLevel(3);
    data.levelData[0]->getLevelData(n)->onResult();
  }
  json saved = data.toJson();
  GameReset::resetAll();
  return saved;
}

void saveProgress(const fs::path& dataDir, const json& demo = progress()) {
  auto store = pf::KeyValueStore::open(dataDir, kStore);
  store->put("demo", demo);
  store->put("USER_DATA", json{{"userPrivacy", true}, {"isTaptapLogin", 1}});
  ASSERT_TRUE(store->writeNow()) << store->lastError();
}

std::optional<json> stored(const fs::path& dataDir, const std::string& key) {
  return pf::KeyValueStore::open(dataDir, kStore)->get(key);
}

fs::path storeFile(const fs::path& dataDir) { return dataDir / (std::string(kStore) + ".db"); }

bool showsText(const json& state, const std::string& text) {
  return state["windowTexts"].dump().find(text) != std::string::npos ||
         state["messages"].dump().find(text) != std::string::npos;
}

// The real program, headless, driven one command at a time through its standard input.
class Game {
 public:
  explicit Game(const std::string& dataDir)
      : program_({"/usr/bin/env", "SDL_AUDIODRIVER=dummy", PAIRFALL_BINARY, "--headless", "--data-dir", dataDir,
                  "--script", "-"}) {}
  std::string ask(const std::string& command) {
    program_.send(command);
    return program_.readLine();
  }
  json state() {
    const std::string line = ask("state");
    return line.empty() || line[0] != '{' ? json() : json::parse(line);
  }
  int quit() {
    program_.send("quit");
    return program_.finish();
  }

 private:
  Conversation program_;
};

class ProgressKeptScenario : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir.path().empty()); }
  TempDir dir;
};

// The store cannot be read at start, and storage comes back while the game runs: the fresh game
// played meanwhile never replaces the saved progress (seen before: 10161 gold and three cleared
// levels became 10001 gold and nothing).
TEST_F(ProgressKeptScenario, SavedProgressOutOfReachAtStartIsNeverWrittenOver) {
  // Where the game starts, and how the storage comes back; `skipped` says why a case cannot run
  // on this machine.
  struct OutOfReach {
    fs::path data;
    std::function<void()> bringBack;
    std::string skipped;
  };
  std::optional<SmallDisk> disk;
  const std::pair<const char*, std::function<OutOfReach()>> cases[] = {
      {"a full disk",
       [&]() -> OutOfReach {
         const fs::path data = dir.path() / "disk";
         disk.emplace(data, 512 * 1024);
         if (!disk->available()) return {{}, {}, "cannot mount a small disk: " + disk->why()};
         saveProgress(data);
         disk->fill();
         return {data, [&] { disk->empty(); }, {}};
       }},
      {"a folder out of reach",
       [&]() -> OutOfReach {
         const fs::path real = dir.path() / "real";
         saveProgress(real / "data");
         std::ofstream(dir / "mount") << "not mounted yet";
         return {dir.path() / "mount" / "data",
                 [&, real] {
                   fs::remove(dir / "mount");
                   fs::rename(real, dir / "mount");
                 },
                 {}};
       }},
  };
  const json saved = [] {
    TempDir scratch;
    saveProgress(scratch.path());
    return *stored(scratch.path(), "demo");
  }();
  for (const auto& [name, outOfReach] : cases) {
    SCOPED_TRACE(name);
    auto [data, bringBack, skipped] = outOfReach();
    if (!skipped.empty()) {
      std::cout << "[ SKIPPED  ] " << name << ": " << skipped << "\n";
      continue;
    }
    {
      Game game(data.string());
      json start = game.state();
      ASSERT_TRUE(start.is_object());
      EXPECT_EQ(start["gold"], 10000) << "a fresh game plays in memory";
      EXPECT_TRUE(showsText(start, LocalStoreManage::unreadableText)) << start["windowTexts"];
      ASSERT_EQ(game.ask("wait 3000"), "ok");
      ASSERT_EQ(game.ask("key home"), "ok");  // going to the background is a write point
      bringBack();
      ASSERT_EQ(game.ask("wait 3000"), "ok");
      ASSERT_EQ(game.ask("key home"), "ok");
      EXPECT_TRUE(showsText(game.state(), LocalStoreManage::readLaterText));
      EXPECT_EQ(game.quit(), 0);
    }
    EXPECT_EQ(*stored(data, "demo"), saved);
    ScriptRun next = runScript(dir, data.string(), "state\nquit\n");
    ASSERT_EQ(next.status, 0) << next.err;
    ASSERT_EQ(next.states.size(), 1u);
    EXPECT_EQ(next.states[0]["gold"], 10161);
    EXPECT_EQ(next.states[0]["maps"][0]["lastLevel"], 3);
    disk.reset();
  }
}

// Damage in a saved record or in the store file: the game starts, what it could not use is kept
// aside (nothing is lost), the player is told once, and saving works from then on.
TEST_F(ProgressKeptScenario, DamagedSavesAreKeptAsideAndThePlayerToldOnce) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& data)> damage;
    std::function<void(const fs::path& data)> kept;  // checks that the damaged save was kept
  };
  auto keptRow = [](const std::string& key, std::function<void(const std::string&)> check) {
    return [key, check](const fs::path& data) {
      const auto rows = damagedRows(storeFile(data));
      ASSERT_EQ(rows.size(), 1u);
      EXPECT_EQ(rows[0].key, key);
      check(rows[0].value);
    };
  };
  const std::string deep = std::string(60000, '[') + std::string(60000, ']');
  const Case cases[] = {
      {"one changed byte in the record",
       [](const fs::path& data) {
         std::string text = storedText(storeFile(data), "demo");
         text[text.find("\"gold\"") + 1] = '\x01';
         ASSERT_TRUE(setStoredText(storeFile(data), "demo", text));
       },
       keptRow("demo", [](const std::string& v) { EXPECT_NE(v.find("10161"), std::string::npos); })},
      {"a value nested 60000 deep",
       [&](const fs::path& data) { ASSERT_TRUE(setStoredText(storeFile(data), "USER_DATA", deep)); },
       keptRow("USER_DATA", [&](const std::string& v) { EXPECT_EQ(v, deep); })},
      {"gold saved as text",
       [](const fs::path& data) {
         json demo = progress();
         demo["gold"] = "10161";
         saveProgress(data, demo);
       },
       keptRow("demo", [](const std::string& v) { EXPECT_EQ(json::parse(v)["gold"], "10161"); })},
      {"gold out of range",
       [](const fs::path& data) {
         json demo = progress();
         demo["gold"] = 1e12;
         saveProgress(data, demo);
       },
       keptRow("demo", [](const std::string& v) { EXPECT_EQ(json::parse(v)["gold"], 1e12); })},
      {"a header byte that opens the file read-only",
       [](const fs::path& data) {
         const fs::path file = storeFile(data);
         std::string bytes;
         {
           std::ifstream in(file, std::ios::binary);
           bytes.assign(std::istreambuf_iterator<char>(in), {});
         }
         bytes.at(18) = 3;
         std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
       },
       [](const fs::path& data) {
         int copies = 0;
         for (const auto& entry : fs::directory_iterator(data))
           if (entry.path().filename().string().find(".db.broken-") != std::string::npos) ++copies;
         EXPECT_EQ(copies, 1);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path data = dir.path() / "data";
    fs::remove_all(data);
    saveProgress(data);
    c.damage(data);

    ScriptRun first = runScript(dir, data.string(), "state\nwait 2000\nkey home\nstate\nquit\n");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(first.states.size(), 2u);
    EXPECT_TRUE(showsText(first.states[0], LocalStoreManage::damagedText)) << first.states[0]["windowTexts"];
    EXPECT_FALSE(showsText(first.states[1], LocalStoreManage::writeFailedText)) << "saving works again";
    c.kept(data);
    ASSERT_TRUE(stored(data, "demo"));
    EXPECT_EQ((*stored(data, "demo"))["gold"], first.states[1]["gold"]);

    ScriptRun second = runScript(dir, data.string(), "state\nquit\n");
    ASSERT_EQ(second.status, 0) << second.err;
    ASSERT_EQ(second.states.size(), 1u);
    EXPECT_FALSE(showsText(second.states[0], LocalStoreManage::damagedText)) << "told once";
    c.kept(data);
  }
}

// A saved map whose level list is empty, missing or not a list gets its levels back: its first
// level can be bought and played (seen before: 20 icons reading "1", and the price taken for a
// level that never started, which was then saved).
TEST_F(ProgressKeptScenario, AMapWithoutItsLevelListStillPlays) {
  for (const json& list : {json::array(), json(), json(7)}) {
    SCOPED_TRACE(list.dump());
    const fs::path data = dir.path() / "data";
    fs::remove_all(data);
    json demo = progress();
    if (list.is_null()) demo["levelData"][0].erase("levelList");
    else demo["levelData"][0]["levelList"] = list;
    saveProgress(data, demo);
    // A list that is not one is damage: its notice is read and closed first.
    const std::string closeNotice = list.is_number() ? "tapname onNext\nwait 500\n" : "";
    ScriptRun run = runScript(dir, data.string(),
                              "wait 500\n" + closeNotice +
                                  "tapname onNewGame\nwait 1000\ntap 81 260\nstate\ntapname onOK\nwait 1000\n"
                                  "state\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u);
    EXPECT_EQ(run.states[0]["windows"], json({"YesNoUI2"}));
    EXPECT_EQ(run.states[1]["screen"], "play");
    EXPECT_EQ(run.states[1]["level"], 1);
    EXPECT_EQ(run.states[1]["play"]["table"].size(), 8u);
  }
}

// Two copies on one data folder: the second one says the game is already running and stops; the
// lock goes with the first, whether it ends or dies.
TEST_F(ProgressKeptScenario, ASecondCopyOnTheSameDataFolderStops) {
  const std::string data = dir / "data";
  {
    Game first(data);
    ASSERT_TRUE(first.state().is_object());
    ScriptRun second = runScript(dir, data, "state\nquit\n");
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("already running"), std::string::npos) << second.err;
    EXPECT_TRUE(second.states.empty());
    ASSERT_EQ(first.ask("wait 1000"), "ok") << "the first copy plays on";
    EXPECT_EQ(first.quit(), 0);
  }
  EXPECT_EQ(runScript(dir, data, "state\nquit\n").status, 0) << "free once the first ended";
  {
    Game dying(data);
    ASSERT_TRUE(dying.state().is_object());
  }  // killed
  ScriptRun after = runScript(dir, data, "state\nquit\n");
  EXPECT_EQ(after.status, 0) << after.err;
  EXPECT_EQ(runScript(dir, dir / "other", "state\nquit\n").status, 0) << "another folder is another game";
}

}  // namespace
