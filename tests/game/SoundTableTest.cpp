/*
 * Triggers sounds through game calls, button presses and the sound switch, then checks which files
 * were loaded, which track is set and which volumes apply. Most tests read the audio engine's load
 * counts and the state of MusicPlay. The last one checks the real output: it runs this same
 * program as a child process with SDL's disk driver, where the otherwise disabled scene plays a
 * track and taps the switch. The child prints how much had been written at that moment, and the
 * parent uses that number to split the output into a part before and a part after.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "framework/FrameworkReset.h"
#include "framework/display/ViewContainer.h"
#include "framework/effect/MouseEffectUtils.h"
#include "framework/media/MusicMenu.h"
#include "framework/media/MusicPlay.h"
#include "game/gameData/GameData.h"
#include "game/gameData/MusicData.h"
#include "game/gameData/StateReport.h"
#include "game/gameData/UserData.h"
#include "platform/audio/AudioEngine.h"
#include "support/ToneFile.h"

namespace fs = std::filesystem;

namespace {

// The tests tap by coordinates, so positions here matter. SwitchUI on the stage covers y 0 to 40
// and is tapped at (50, 20); onOK lies 100 lower inside PanelUI, so its centre is (50, 120).
const char* kButtons = R"(
symbol SwitchUI clip
  rect _ w=100 h=40 color=#00FF00
frame
  rect _ w=100 h=40 color=#FF0000
end
symbol PanelUI clip
  clip btn symbol=ButtonRow
end
symbol ButtonRow clip
  clip onOK symbol=SwitchUI y=100
end
)";

// Needs a runtime whose application folder is the source folder, because sod.lib, with the game's
// own sound symbols, is read from there.
void loadButtons() {
  auto& symbols = pf::Runtime::get().symbols();
  auto error = symbols.loadText(kButtons, "buttons.lib", ".");
  ASSERT_FALSE(error.has_value()) << error->describe();
  error = symbols.loadFile((pf::Runtime::get().paths().appDir / "assets/swf/sod.lib").string());
  ASSERT_FALSE(error.has_value()) << error->describe();
}

std::shared_ptr<pf::Clip> switchOnStage() {
  auto clip = pf::Runtime::get().symbols().createClip("SwitchUI");
  pf::Runtime::get().stage().addChild(clip);
  return clip;
}

void tap(pf::Point p) {
  pf::Runtime::get().stage().pointerDown(p);
  pf::Runtime::get().stage().pointerUp(p);
}

class SoundTable : public GameFixture {
 protected:
  // Order matters: the runtime is started again after the base set-up to get the right folders,
  // the symbols are then loaded into that runtime, and connect comes last to link the data layer's
  // outlets to the playback.
  void SetUp() override {
    FrameworkReset::resetAll();
    GameFixture::SetUp();
    // The game's own sound files, wherever the test program runs from.
    pf::Runtime::start(pf::Clock::Mode::Manual, true, 1, pf::Paths{PAIRFALL_SOURCE_DIR, fs::temp_directory_path()});
    loadButtons();
    MusicData::connect();
  }
  void TearDown() override {
    GameFixture::TearDown();
    FrameworkReset::resetAll();
  }
  static pf::AudioEngine& audio() { return pf::Runtime::get().audio(); }
  // Counts how often an effect's file was loaded. 0 means it was not played as an effect;
  // background tracks do not show up here.
  static int loads(const std::string& name) { return audio().loadCount(MusicPlay::resolve(MusicPlay::soundFile(name))); }
};

TEST_F(SoundTable, LevelsPlayTheirTrackByLevelIdModulo17) {
  struct Case {
    int level;
    const char* track;
  };
  // The track is the level modulo 17, with 1 in place of a remainder of 0: 16 gives 16, 17 and 34
  // give 1, 19 gives 2, and 100 = 5 * 17 + 15 gives 15.
  for (Case c : {Case{1, "bg/1"}, Case{16, "bg/16"}, Case{17, "bg/1"}, Case{18, "bg/1"}, Case{19, "bg/2"},
                 Case{34, "bg/1"}, Case{85, "bg/1"}, Case{100, "bg/15"}}) {
    SCOPED_TRACE(c.level);
    ManageCore::gameData().level = c.level;
    MusicData::instance().addPlay();
    EXPECT_EQ(MusicPlay::instance().backgroundPath(), std::string("./assets/sod/") + c.track + ".mp3");
    EXPECT_TRUE(MusicPlay::instance().backgroundPlaying());
  }
}

TEST_F(SoundTable, EachOperationPlaysItsSoundFile) {
  MusicData& music = MusicData::instance();
  music.bg1();
  EXPECT_EQ(MusicPlay::instance().backgroundPath(), "./assets/sod/bg1.mp3");
  music.addWin();
  EXPECT_EQ(MusicPlay::instance().backgroundPath(), "./assets/sod/win.mp3");
  struct Case {
    void (MusicData::*op)();
    const char* file;
  };
  // The operation and its file mostly share a name, but addNextLevelCard1 plays joker_pop_01.
  for (Case c : {Case{&MusicData::selectCard, "selectCard"}, Case{&MusicData::selectFinish, "selectFinish"},
                 Case{&MusicData::lianJi, "lianJi"}, Case{&MusicData::addNextLevelCard1, "joker_pop_01"}}) {
    SCOPED_TRACE(c.file);
    (music.*c.op)();
    EXPECT_EQ(loads(c.file), 1);
    EXPECT_GE(MusicPlay::instance().effectChannel(), 0);  // started (these are too short to catch sounding)
  }
  music.addEffectFlow(MusicData::boLi);
  EXPECT_EQ(loads("boLi"), 1);
}

// Gold that trickles in one by one must not sound each time, while a larger sum does. A channel of
// -1 means that no effect has been started yet.
TEST_F(SoundTable, PerSecondGoldIsSilentAndARewardPlaysTheGoldSound) {
  ManageCore::gameData().addGold(1);
  EXPECT_EQ(loads("getGold"), 0);
  EXPECT_EQ(MusicPlay::instance().effectChannel(), -1);
  ManageCore::gameData().addGold(50);
  EXPECT_EQ(loads("getGold"), 1);
  EXPECT_TRUE(audio().channelPlaying(MusicPlay::instance().effectChannel()));
}

TEST_F(SoundTable, TheDataLayersSoundsAndVolumesReachThePlayback) {
  GameOutlets::sound("selectFinish");
  EXPECT_EQ(loads("selectFinish"), 1);
  GameOutlets::sound("addNextLevelCard1");
  EXPECT_EQ(loads("joker_pop_01"), 1);

  UserData& user = ManageCore::userData();
  // The names mislead: sodValue sets the background volume, so 20 becomes 0.2, and musicValue sets
  // that of the effects.
  user.sodValue = 20;
  user.musicValue = 100;
  user.newGame();
  EXPECT_DOUBLE_EQ(MusicPlay::instance().backGroundMusicVolumeNum, 0.2);
  EXPECT_DOUBLE_EQ(MusicPlay::instance().effectMusicVolumeNum, 1);

  GameOutlets::sound("addWin");  // the result jingle is a track, played once
  EXPECT_EQ(MusicPlay::instance().backgroundPath(), "./assets/sod/win.mp3");
  // The jingle goes through the background path, so it leaves no trace in the effect count.
  EXPECT_EQ(loads("win"), 0);
}

TEST_F(SoundTable, EveryButtonPressPlaysTheClickSymbolOrItsOwnSound) {
  auto panel = View::create<ViewContainer>("PanelUI");
  panel->addHandler("onOK", [] {});
  panel->addMouseEvent();
  pf::Runtime::get().stage().addChild(panel->body());
  tap({50, 120});
  EXPECT_GE(MusicPlay::instance().effectChannel(), 0);
  EXPECT_EQ(audio().loadCount(pf::Runtime::get().symbols().sound("button1")->file), 1);

  // Contrary to what the list's name suggests, an entry gives the button another sound: onOK now
  // plays lianJi.
  panel->myMouseEffectUtils->buttonNameNoSoundList["onOK"] = "lianJi";
  tap({50, 120});
  EXPECT_EQ(loads("lianJi"), 1);
  panel->removeAllChild();
}

TEST_F(SoundTable, TheScriptStateShowsTheSwitchTheVolumesAndTheTrack) {
  auto sod = switchOnStage();
  MusicMenu::instance().init(sod);
  nlohmann::json sound = StateReport::collect()["sound"];
  EXPECT_EQ(sound, (nlohmann::json{{"switch", "on"}, {"music", 1.0}, {"effects", 1.0}, {"track", nullptr}}));
  MusicData::instance().bg1();
  // The tap switches the sound off. Both volumes drop to 0, but the track stays set, so the state
  // still names bg1.
  tap({50, 20});
  sound = StateReport::collect()["sound"];
  EXPECT_EQ(sound, (nlohmann::json{{"switch", "off"}, {"music", 0.0}, {"effects", 0.0}, {"track", "bg1"}}));
}

// 32000 frames a second of one 16-bit channel, the mixer's format.
constexpr std::uintmax_t kOutputSecond = 32000 * 2;

// The scene of the output test, run in a child process whose environment picks SDL's disk
// driver before audio starts. Prints the output file's size when the switch goes off. The disk
// driver writes at the pace of real time, so the scene waits for the output it needs.
TEST_F(SoundTable, DISABLED_DiskOutputScene) {
  // The variable is set by the parent test, which is why the scene is disabled in an ordinary run.
  const fs::path output = std::getenv("SDL_DISKAUDIOFILE");
  auto written = [&] {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(output, ec);
    // A file that does not exist yet counts as empty, so the waits below simply go on until the
    // driver has created it.
    return ec ? 0 : size;
  };
  auto sod = switchOnStage();
  MusicMenu::instance().init(sod);
  MusicData::instance().bg1();
  ASSERT_FALSE(audio().silent());
  // Half a second is 32000 bytes, enough sound for the parent to find the track before the switch
  // goes off.
  ASSERT_TRUE(waitFor([&] { return written() >= kOutputSecond / 2; }, 10000));
  const std::uintmax_t offAt = written();
  std::printf("switch-off-at %llu\n", static_cast<unsigned long long>(offAt));
  std::fflush(stdout);
  tap({50, 20});
  ASSERT_EQ(MusicMenu::instance().sod, 2);
  // The scene lives on for another half second of output. The parent skips the first quarter and
  // needs the rest to judge the silence.
  ASSERT_TRUE(waitFor([&] { return written() >= offAt + kOutputSecond / 2; }, 10000));
}

// Reads a byte range as 16-bit samples, low byte first. Both limits are rounded down to even so
// that no sample is split, and the end is capped at the file's size, so SIZE_MAX means up to the
// end.
std::vector<std::int16_t> samples(const fs::path& file, std::size_t fromByte, std::size_t toByte) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  toByte = std::min(toByte, bytes.size()) & ~std::size_t{1};
  fromByte &= ~std::size_t{1};
  std::vector<std::int16_t> out;
  for (std::size_t i = fromByte; i + 1 < toByte; i += 2)
    out.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) | (static_cast<std::uint8_t>(bytes[i + 1]) << 8)));
  return out;
}

TEST(SoundOutput, TheTrackReachesTheOutputUntilTheSwitchTurnsItOff) {
  const fs::path out = fs::temp_directory_path() / ("pf_disk_audio_" + std::to_string(::getpid()) + ".raw");
  const fs::path log = fs::temp_directory_path() / ("pf_disk_audio_" + std::to_string(::getpid()) + ".log");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // SDL reads these variables when audio starts, so they are set before the program is run
    // afresh, and only in the child.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    // The log file takes over standard output so that the parent can read the printed offset. The
    // exit codes 3 and 4 tell a failed redirection from a failed start.
    if (!std::freopen(log.c_str(), "w", stdout)) _exit(3);
    execl("/proc/self/exe", "test_game", "--gtest_filter=SoundTable.DISABLED_DiskOutputScene",
          "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  std::ifstream logIn(log);
  std::string logText((std::istreambuf_iterator<char>(logIn)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << logText;
  auto at = logText.find("switch-off-at ");
  ASSERT_NE(at, std::string::npos) << logText;
  // The marker is 14 characters long, so the number starts right behind it.
  const std::size_t offAt = std::stoull(logText.substr(at + 14));

  // The mixer runs a few buffers ahead of what the file shows, so the silence is looked for a
  // quarter of a second after the switch.
  const std::size_t second = kOutputSecond;
  auto playing = samples(out, 0, offAt);
  auto after = samples(out, offAt + second / 4, SIZE_MAX);
  fs::remove(out);
  fs::remove(log);
  ASSERT_GT(after.size(), second / 2 / 5);  // at least a tenth of a second of output after
  int loud = 0;
  // Before the switch more than 1000 samples must be clearly louder than noise, whereas afterwards
  // not a single one may differ from zero.
  for (std::int16_t s : playing)
    if (s > 500 || s < -500) ++loud;
  EXPECT_GT(loud, 1000);
  int heard = 0;
  for (std::int16_t s : after)
    if (s != 0) ++heard;
  EXPECT_EQ(heard, 0);
}

}  // namespace
