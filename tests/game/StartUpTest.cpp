/*
 * Boots the whole game through the real start-up path and checks what that path leaves behind. A
 * DocumentClass goes on the stage, frames load the asset libraries one by one, and Main
 * initialises last; the tests watch this order, then the saved records. What was saved is read
 * back from the store file, so it is compared with the disk and not with the game's memory. The
 * stopping tests hand start-up a bad workbook or a made-up application folder and examine the
 * message it ends with. Because the clock is manual, nothing happens between calls to runFrame()
 * and advance().
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>
#include <sstream>

#include "StartUpFixture.h"
#include "framework/core/EventCore.h"
#include "framework/display/ViewContainer.h"
#include "framework/display/WorldManage.h"
#include "framework/loader/AssetLibraryManage.h"
#include "framework/loader/LoadingV2.h"
#include "game/gameData/AdAwardManage.h"
#include "game/gameData/BigLevelDataParameter.h"
#include "game/gameData/ChengjiuParameter.h"
#include "game/gameData/GameData.h"
#include "game/gameData/LocalStoreManage.h"
#include "game/gameData/StateReport.h"
#include "game/gameData/UserData.h"
#include "game/layer/GameLayer.h"
#include "game/layer/Home.h"
#include "game/layer/UITopLayer.h"
#include "game/layer/WindowsLayer.h"
#include "game/layer/YesNoWin.h"
#include "platform/app/AppEvents.h"
#include "platform/store/KeyValueStore.h"
#include "support/ScopedValue.h"

namespace {

using nlohmann::json;

// Listens for one event type from construction on, so a test creates it after the events it does
// not want counted.
class EventCount : public EventCore {
 public:
  explicit EventCount(const std::string& type) : type_(type) { addEventListener(type); }
  // The comparison adds 1 for the watched type and 0 for another one.
  void onEvnet(const std::string& type) override { count += type == type_; }
  int count = 0;

 private:
  std::string type_;
};

// Adds a look into the store file and two ways of running a start-up that is expected to stop,
// where boot() would fail the test.
class StartUpTest : public StartUpFixture {
 protected:
  // What the store file holds now, read through a connection of its own.
  std::optional<json> stored(const std::string& key) {
    // The name must be the one the game saves under; the file behind it is RIVUV11.db in the data
    // folder.
    auto store = pf::KeyValueStore::open(dataDir, "RIVUV11");
    return store->get(key);
  }
  // Puts `game` on the stage, runs a second of frames and returns the message start-up stopped
  // with (empty when it did not stop).
  std::string startStopping(std::shared_ptr<DocumentClass> game) {
    std::string message;
    // Set before the root joins the stage, so an error raised during the very first step is caught
    // as well.
    ZVNTimeline::onStartError = [&](const std::string& m) { message = m; };
    root = std::move(game);
    pf::Runtime::get().stage().addChild(root);
    pf::Runtime::get().advance(1000);
    // The callback holds a reference to the local `message`, so it must be gone before this
    // function returns.
    ZVNTimeline::onStartError = nullptr;
    return message;
  }
  // The same on a runtime whose application folder is `app` instead of the source tree.
  std::string startStoppingFrom(const std::filesystem::path& app) {
    // SetUp() has already started a runtime on the source tree; the game and its singletons have
    // to go before another one starts.
    throwAway();
    pf::Runtime::start(pf::Clock::Mode::Manual, true, 1, pf::Paths{app, dataDir});
    // The package symbols still come from the source tree, because the made-up folder holds only
    // assets/swf.
    pf::Runtime::get().symbols().loadFile(std::string(PAIRFALL_SOURCE_DIR) + "/package/GameV1.lib");
    return startStopping(DocumentClass::create());
  }
};

TEST_F(StartUpTest, LayerRootsLieBottomToTopUnderTheLoadingView) {
  // Created but not yet on the stage, so no library has finished and the loading view is still the
  // topmost child.
  root = DocumentClass::create();
  ASSERT_EQ(WorldManage::state().myWorld.get(), root.get());
  EXPECT_EQ(WorldManage::state().stageWidth, 480);
  EXPECT_EQ(WorldManage::state().stageHeight, 960);
  const std::vector<const pf::DisplayObject*> expected = {
      WorldManage::game()->body().get(),   WorldManage::windows()->body().get(), WorldManage::effect()->body().get(),
      WorldManage::ui()->body().get(),     WorldManage::system()->body().get(), root->myLoading.get()};
  // Stops the test on a wrong count, since the loop below indexes `expected` by child number.
  ASSERT_EQ(root->numChildren(), static_cast<int>(expected.size()));
  for (int i = 0; i < root->numChildren(); ++i) EXPECT_EQ(root->getChildAt(i).get(), expected[i]) << "index " << i;

  // boot() keeps a root that already exists, so this continues with the object examined above.
  boot();
  EXPECT_EQ(root->myLoading, nullptr);
  EXPECT_EQ(root->numChildren(), 5) << "the loading view leaves once every asset is in";
  EXPECT_EQ(json(GameLayer::currentScreen()), StateReport::collect()["screen"]);
}

TEST_F(StartUpTest, LibrariesLoadStrictlyOneAfterAnotherAndOnlyThenMainRuns) {
  root = DocumentClass::create();
  pf::Runtime::get().stage().addChild(root);
  EXPECT_EQ(StateReport::collect()["screen"], "loading");
  // A reference to the live list: it grows while the frames run.
  const auto& loaders = AssetLibraryManage::instance().myLibraryLoaderList;
  std::size_t seen = 0;
  for (int frame = 0; frame < 60 && !Main::instance().initialized(); ++frame) {
    // At any moment every library but the newest has finished.
    for (std::size_t i = 0; i + 1 < loaders.size(); ++i) EXPECT_TRUE(loaders[i]->loaded()) << loaders[i]->path();
    // `seen` is the list size before the previous frame. Going from 1 to 2 passes, while going
    // from 1 to 3 breaks the limit of 2.
    EXPECT_LE(loaders.size(), seen + 1) << "two libraries were started in one frame";
    seen = loaders.size();
    pf::Runtime::get().runFrame();
    if (Main::instance().initialized()) {
      // Checked in the very frame in which Main becomes initialised; after the loop a library
      // added later could hide a start that came too early.
      EXPECT_EQ(loaders.size(), 3u) << "Main ran before the last library";
    }
  }
  ASSERT_TRUE(Main::instance().initialized());
  ASSERT_EQ(loaders.size(), 3u);
  EXPECT_EQ(loaders[0]->path(), "./assets/swf/ui2.lib");
  EXPECT_EQ(loaders[1]->path(), "./assets/swf/level.lib");
  EXPECT_EQ(loaders[2]->path(), "./assets/swf/sod.lib");
  for (const auto& loader : loaders) EXPECT_TRUE(loader->loaded());
  EXPECT_EQ(StateReport::collect()["screen"], "home");
}

TEST_F(StartUpTest, GoldGrowsOnlyOnceMainHasRunThenOneASecond) {
  root = DocumentClass::create();
  pf::Runtime::get().stage().addChild(root);
  // One frame gets start-up going without finishing it; the assertion below guards that
  // assumption.
  pf::Runtime::get().runFrame();
  ASSERT_FALSE(Main::instance().initialized());
  // The tick is sent by hand, so the check does not depend on a second having passed.
  EventCore::instance().sendEvent(EventCore::TIME_EVENT);
  EXPECT_EQ(GameData::instance().gold, 0) << "a tick before Main.init pays nothing";

  boot();
  GameData& data = GameData::instance();
  // Taken after boot(), because the new game made there changes the gold from 0 to its starting
  // amount.
  const int gold = data.gold, time = data.time;
  EventCount changes(EventCore::UI_STATE_CHANGE);
  pf::Runtime::get().advance(10000);
  EXPECT_EQ(data.gold, gold + 10);
  EXPECT_EQ(data.time, time + 10);
  // A lower bound: each of the ten ticks must announce a change, and other changes may be
  // announced too.
  EXPECT_GE(changes.count, 10);
}

TEST_F(StartUpTest, FirstStartWithAnEmptyStoreEndsWithBothRecordsStoredAndANewGame) {
  boot();
  GameData& data = GameData::instance();
  EXPECT_EQ(data.gold, 10000);
  EXPECT_TRUE(data.isNewGame);
  EXPECT_TRUE(data.isContinue);
  EXPECT_EQ(data.level, 1);
  EXPECT_EQ(data.levelData.size(), 5u);

  // No flush is requested here, so both records must have been written by start-up itself.
  auto demo = stored("demo");
  auto user = stored("USER_DATA");
  ASSERT_TRUE(demo && user);
  // The records were written before the first new game was made.
  EXPECT_EQ((*demo)["gold"], 0);
  // The stored gold is 0 although memory holds 10000, which shows that the write came before the
  // new game.
  EXPECT_EQ((*user)["userPrivacy"], false);

  // The status bar sits in the ui root, which takes no taps itself.
  ASSERT_TRUE(Main::instance().myUI);
  EXPECT_EQ(Main::instance().myUI->parent(), WorldManage::ui().get());
  EXPECT_FALSE(WorldManage::ui()->mouseEnabled());
  EXPECT_EQ(GameLayer::instance().parent(), WorldManage::game().get());
}

TEST_F(StartUpTest, SecondStartLoadsTheRecordsWithLevelBackToOne) {
  boot();
  GameData& data = GameData::instance();
  data.gold = 4321;
  // Saved as 57 but expected as 1 after the restart: the current level is not carried over, unlike
  // the gold and the map progress.
  data.level = 57;
  auto map0 = data.levelData[0];
  map0->levelList[0]->setStartLevel(3);
  // Finishing the first level with 3 set is what should produce lastLevel 1 and starLevel 3 after
  // the restart.
  map0->levelList[0]->onResult();
  // Read the flag with care: true is expected to go together with isUnlock() returning true.
  data.levelData[1]->isGoldLock = true;
  data.setTJNumList(2, 9);
  UserData::instance().userPrivacy = true;
  // restart() throws away everything in memory, so only what is flushed here can come back.
  data.onFlush();

  restart();
  // Fetched again because restart() resets the game's singletons; `data` must not be used from
  // here on.
  GameData& again = GameData::instance();
  EXPECT_EQ(again.gold, 4321);
  EXPECT_EQ(again.level, 1);
  EXPECT_TRUE(again.isNewGame) << "no second new game";
  ASSERT_EQ(again.levelData.size(), 5u);
  EXPECT_EQ(again.levelData[0]->lastLevel, 1);
  EXPECT_EQ(again.levelData[0]->levelList[0]->starLevel, 3);
  EXPECT_TRUE(again.levelData[1]->isGoldLock);
  EXPECT_TRUE(again.levelData[1]->isUnlock());
  EXPECT_EQ(again.getTJNum(2), 9);
  EXPECT_TRUE(UserData::instance().userPrivacy);

  json state = StateReport::collect();
  EXPECT_EQ(state["gold"], 4321);
  EXPECT_EQ(state["level"], 1);
  EXPECT_EQ(state["maps"][1]["goldLock"], true);
  EXPECT_EQ(state["maps"][0]["stars"], 3);
  EXPECT_EQ(state["stats"][2], 9);
  // Slot 0 was never set and is reported as null, not as 0.
  EXPECT_EQ(state["stats"][0], nullptr);
  EXPECT_EQ(state["user"]["userPrivacy"], true);
}

// Every way the application can end or be sent away writes the gold earned since the last
// write point.
TEST_F(StartUpTest, QuittingOrGoingToTheBackgroundWritesTheStore) {
  struct Case {
    const char* name;
    std::function<void()> trigger;
  };
  const std::vector<Case> cases = {
      {"window closed", [] { pf::Runtime::get().app().post(pf::AppEvent::Quit); }},
      {"home key", [] { pf::Runtime::get().app().post(pf::AppEvent::Home); }},
      {"deactivated", [] { pf::Runtime::get().app().post(pf::AppEvent::Deactivate); }},
      {"exit_game", [] { EventCore::instance().sendEvent("exit_game"); }},
      {"kick_exit_game", [] { EventCore::instance().sendEvent("kick_exit_game"); }},
  };
  boot();
  // Each case gets its own amount, 20001 to 20005, so a value left in the store by an earlier case
  // cannot satisfy a later one.
  int gold = 20000;
  for (const Case& c : cases) {
    GameData::instance().gold = ++gold;
    c.trigger();
    // Posted application events need a frame to be delivered; the two events sent directly do not
    // depend on it.
    pf::Runtime::get().runFrame();
    auto demo = stored("demo");
    ASSERT_TRUE(demo) << c.name;
    EXPECT_EQ((*demo)["gold"], gold) << c.name;
  }
}

// A reset and gold earned in one step are in the store file as soon as they happen, so a run that
// ends abruptly right after them keeps them.
TEST_F(StartUpTest, AResetAndGoldEarnedInOneStepAreWrittenAtOnce) {
  // `act` performs the step and `check` judges the record read from the file straight afterwards.
  struct Case {
    const char* name;
    std::function<void()> act;
    std::function<void(const json&)> check;
  };
  const std::vector<Case> cases = {
      {"reset confirmed",
       [] {
         GameLayer::instance().onBackHome();
         pf::Runtime::get().runFrame();
         std::shared_ptr<Home> home;
         // The reset starts from the Home view, which is reached by searching the layer's children
         // by type.
         for (const auto& child : GameLayer::instance().childList)
           if (auto h = std::dynamic_pointer_cast<Home>(child)) home = h;
         // An assertion in a lambda leaves only the lambda, so the loop below still goes on to
         // read the store and run `check`.
         ASSERT_TRUE(home);
         home->onReNewGame();
         // Gives the question window time to slide in; it is then the newest child of the window
         // layer.
         pf::Runtime::get().advance(700);
         auto question = std::dynamic_pointer_cast<YesNoWin>(GameLayer::instance().myWindowsLayer->childList.back());
         ASSERT_TRUE(question);
         question->onOK();
       },
       [](const json& demo) {
         EXPECT_EQ(demo["gold"], 10000);
         EXPECT_EQ(demo["level"], 1);
         // The map must be back at its configured value, not at the 9 saved before the reset.
         EXPECT_EQ(demo["levelData"][0]["lastLevel"], BigLevelDataParameter::getData(0)->lastLevel);
         EXPECT_EQ(demo["levelData"].size(), 5u);
       }},
      {"achievement reward",
       [] { ChengjiuParameter::getData(1)->getAward(); },
       [](const json& demo) {
         // 5 is the gold the loop sets before every case, so the sum proves that exactly one
         // reward was added.
         EXPECT_EQ(demo["gold"], 5 + ChengjiuParameter::getData(1)->getGold());
         EXPECT_EQ(demo["chengData"][1], 1);
       }},
      {"advert reward",
       [] {
         // Called first so that the object exists when the event is sent.
         AdAwardManage::instance();
         EventCore::instance().sendEvent("ad_video_completed");
       },
       [](const json& demo) { EXPECT_EQ(demo["gold"], 5 + AdAwardManage::instance().gold); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boot();
    GameData& data = GameData::instance();
    data.gold = 5;
    data.level = 30;
    data.levelData[0]->lastLevel = 9;
    // Flushes known values that differ from what the cases expect, so a step that writes nothing
    // fails its check.
    data.onFlush();
    c.act();
    // Read with no frame or flush after the step, because either could write the store and hide a
    // missing immediate write.
    auto demo = stored("demo");
    ASSERT_TRUE(demo);
    c.check(*demo);
    // The next case boots a new game on the same data folder, then overwrites the values that
    // matter to it.
    fresh();
  }
}

TEST_F(StartUpTest, AWriteThatFailsTellsThePlayerAndTheNextOneSavesEverything) {
  // Makes the write give up on the locked file after 20 ms, which keeps the test quick.
  ScopedValue shortWait(pf::KeyValueStore::busyTimeout, std::chrono::milliseconds(20));
  boot();
  // Another program holds the store file locked.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dataDir / "RIVUV11.db").c_str(), &other), SQLITE_OK);
  // An open exclusive transaction on a second connection keeps the game from writing until the
  // rollback.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  GameData::instance().gold = 31337;
  pf::Runtime::get().app().post(pf::AppEvent::Home);
  pf::Runtime::get().runFrame();
  EXPECT_NE(WindowsLayer::messageTexts().dump().find(LocalStoreManage::writeFailedText), std::string::npos)
      << WindowsLayer::messageTexts().dump();
  EXPECT_EQ(GameData::instance().gold, 31337) << "nothing is lost in memory";
  // The lock has to go before the second write, and before stored() opens the file.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // The gold is not set again, so the amount found in the file must come from what memory kept
  // after the failed write.
  pf::Runtime::get().app().post(pf::AppEvent::Deactivate);
  pf::Runtime::get().runFrame();
  auto demo = stored("demo");
  ASSERT_TRUE(demo);
  EXPECT_EQ((*demo)["gold"], 31337);
}

TEST_F(StartUpTest, AnUnreadableWorkbookStopsStartUpNamingTheFile) {
  const std::vector<std::uint8_t> notAWorkbook{'n', 'o', 't', ' ', 'x', 'l', 's'};
  // These bytes take the place of the workbook, while the libraries remain the real ones.
  std::string message = startStopping(DocumentClass::create(notAWorkbook));
  EXPECT_FALSE(Main::instance().initialized());
  EXPECT_TRUE(root->failed());
  EXPECT_NE(message.find("gameDataXLS.xls"), std::string::npos) << message;
}

// A layout library that stops at level 57, or leaves a level's frame empty: the level would be
// won at once, without a card, and the win saved.
TEST_F(StartUpTest, ALevelWithoutALayoutStopsStartUpNamingIt) {
  // {58, false} ends the layout after frame 57; {12, true} leaves frame 12 empty with a filled
  // frame 13 behind it.
  const std::pair<int, bool> cases[] = {{58, false}, {12, true}};
  for (const auto& [level, emptyFrame] : cases) {
    SCOPED_TRACE(level);
    auto app = dataDir / "app";
    // Both cases use the same folder, so the files of the previous one are cleared first.
    std::filesystem::remove_all(app);
    std::filesystem::create_directories(app / "assets/swf");
    const auto real = std::filesystem::path(PAIRFALL_SOURCE_DIR) / "assets/swf";
    for (const char* name : {"ui2.lib", "sod.lib"}) std::filesystem::copy_file(real / name, app / "assets/swf" / name);
    // The first definition of a name wins: this short layout stands in for the real one.
    const std::string card = "  clip _ symbol=CardSlot x=1 y=2\n";
    std::string layout = "symbol LevelDataUI clip\n" + card;
    // The symbol's opening lines already make frame 1, so for level 58 the loop adds frames 2 to
    // 57.
    for (int frame = 2; frame < level; ++frame) layout += "frame\n" + card;
    // The first "frame" is the level's own and stays empty; the second gets a card, so the clip
    // does not simply end early.
    if (emptyFrame) layout += "frame\nframe\n" + card;
    layout += "end\n";
    std::stringstream rest;
    rest << std::ifstream(real / "level.lib").rdbuf();
    // The real library follows the short layout so that its other symbols still load. The
    // temporary stream closes at the end of this statement, before start-up reads the file.
    std::ofstream(app / "assets/swf/level.lib") << layout << rest.str();
    std::string message = startStoppingFrom(app);
    EXPECT_FALSE(Main::instance().initialized());
    EXPECT_NE(message.find("level.lib: the layout clip LevelDataUI has no cards for level " + std::to_string(level)),
              std::string::npos)
        << message;
  }
}

TEST_F(StartUpTest, ABrokenLibraryStopsStartUpNamingTheFileAndLine) {
  // An application folder whose second library is broken on its third line.
  auto app = dataDir / "app";
  std::filesystem::create_directories(app / "assets/swf");
  for (const char* name : {"ui2", "sod"}) {
    std::filesystem::copy_file(std::filesystem::path(PAIRFALL_SOURCE_DIR) / "assets/swf" / (std::string(name) + ".lib"),
                               app / "assets/swf" / (std::string(name) + ".lib"));
  }
  std::ofstream(app / "assets/swf/level.lib") << "symbol A clip\nend\nsymbol B nonsense\n";
  std::string message = startStoppingFrom(app);
  EXPECT_FALSE(Main::instance().initialized());
  EXPECT_NE(message.find("level.lib:3"), std::string::npos) << message;
}

}  // namespace
