/*
 * Checks background music, effects and the sound switch against the runtime's audio engine, with
 * sound files from the source tree. Requests go in through MusicPlay, MusicMenu and SoundManage;
 * results are read both from the framework's own volume fields and from the engine, since one
 * could change without the other. The switch is worked by pointer presses on stage buttons, and
 * leaving or returning by application events. A switch value of 1 means sound on and 2 means off,
 * and a button shows the value as its frame number.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "FrameworkFixture.h"
#include "framework/core/EventCore.h"
#include "framework/effect/MouseEffectUtils.h"
#include "framework/media/MusicMenu.h"
#include "framework/media/MusicPlay.h"
#include "framework/media/SoundManage.h"
#include "platform/app/AppEvents.h"
#include "platform/audio/AudioEngine.h"
#include "support/ToneFile.h"

namespace fs = std::filesystem;

namespace {

// Has to exist before the calls whose CHANGE_MUSIC notices a test wants to count.
class Counter : public EventCore {
 public:
  Counter() { addEventListener(MusicMenu::CHANGE_MUSIC); }
  void onEvnet(const std::string&) override { ++count; }
  int count = 0;
};

class Sound : public FrameworkTest {
 protected:
  // The order matters: the runtime is started again with these paths after the base set-up, and
  // the symbols are loaded last because buttons are created from the symbols of the current
  // runtime.
  void SetUp() override {
    FrameworkTest::SetUp();
    // The game's own sound files, wherever the test program runs from.
    pf::Runtime::start(pf::Clock::Mode::Manual, true, 1, pf::Paths{PAIRFALL_SOURCE_DIR, fs::temp_directory_path()});
    loadTestSymbols();
  }
  // Looked up on every call, because a test may start another runtime, and a stored reference
  // would still mean the old one.
  static pf::AudioEngine& audio() { return pf::Runtime::get().audio(); }
  static MusicPlay& play() { return MusicPlay::instance(); }
  static pf::AppEvents& app() { return pf::Runtime::get().app(); }
  // A two-frame button on the stage at (0, 0), 100 × 40.
  static std::shared_ptr<pf::Clip> button() {
    // Buttons made one after another lie on the same spot, so the newest is on top and takes the
    // press.
    auto clip = pf::Runtime::get().symbols().createClip("TestButton");
    pf::Runtime::get().stage().addChild(clip);
    return clip;
  }
  // Down and up at the middle of the button's area make one click on whatever lies topmost there.
  static void press() {
    pf::Runtime::get().stage().pointerDown({50, 20});
    pf::Runtime::get().stage().pointerUp({50, 20});
  }
  // Pumps straight after posting, so a test can check the outcome on its next line.
  static void post(pf::AppEvent e) {
    app().post(e);
    app().pump();
  }
  static const std::string kTrack;   // a long background track of the game
  static const std::string kEffect;  // a short effect of the game
};

const std::string Sound::kTrack = "./assets/sod/bg1.mp3";
const std::string Sound::kEffect = "./assets/sod/getGold.mp3";

TEST_F(Sound, AnEffectFileIsReadOnceAndBothRequestsSound) {
  play().addEffectFlow(kEffect);
  // effectChannel tells only of the latest effect, so the number has to be saved before the next
  // one starts.
  int first = play().effectChannel();
  play().addEffectFlowName("getGold");  // the same file by its sound name
  int second = play().effectChannel();
  EXPECT_EQ(audio().loadCount(MusicPlay::resolve(kEffect)), 1);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  // Separate channels show that the second request did not cut off the first, though both share
  // one loaded file.
  EXPECT_NE(first, second);
  EXPECT_TRUE(audio().channelPlaying(first));
  EXPECT_TRUE(audio().channelPlaying(second));
  // The leading "./" is dropped and the rest is joined to the application directory.
  EXPECT_EQ(MusicPlay::resolve(kEffect), (pf::Runtime::get().paths().appDir / "assets/sod/getGold.mp3").string());
}

TEST_F(Sound, ANewBackgroundTrackStopsEveryEffectAndTheOldTrack) {
  play().changeBackGroundSoundLoopFlow(kTrack);
  // A long track serves as the effect so that it cannot run out by itself; a short sound might be
  // over anyway and prove nothing.
  play().addEffectFlow(kTrack, 3);
  int effect = play().effectChannel();
  ASSERT_TRUE(audio().channelPlaying(effect));
  play().changeBackGroundSoundLoopFlow("./assets/sod/bg/2.mp3");
  EXPECT_FALSE(audio().channelPlaying(effect));
  EXPECT_EQ(play().effectChannel(), -1);
  EXPECT_TRUE(play().backgroundPlaying());
  // The framework keeps the path as it was given, while the engine holds the resolved one.
  EXPECT_EQ(play().backgroundPath(), "./assets/sod/bg/2.mp3");
  EXPECT_EQ(audio().musicPath(), MusicPlay::resolve("./assets/sod/bg/2.mp3"));
}

TEST_F(Sound, EffectsFollowTheBackgroundVolumeOnlyOnceATrackHasStarted) {
  play().addEffectFlow(kEffect);
  // No track has started, so the 0.2 does not reach the effects and they stay at 1.
  play().setVolume(0.2, 1);
  EXPECT_DOUBLE_EQ(play().effectMusicVolumeNum, 1);
  EXPECT_DOUBLE_EQ(audio().channelVolume(play().effectChannel()), 1);

  play().changeBackGroundSoundLoopFlow(kTrack);
  // The new track stopped the earlier effect, so another is needed to have a channel to read. From
  // here on the 0.5 governs effects too, even though the second argument is 1.
  play().addEffectFlow(kEffect);
  play().setVolume(0.5, 1);
  EXPECT_DOUBLE_EQ(play().backGroundMusicVolumeNum, 0.5);
  EXPECT_DOUBLE_EQ(play().effectMusicVolumeNum, 0.5);
  EXPECT_DOUBLE_EQ(audio().musicVolume(), 0.5);
  EXPECT_NEAR(audio().channelVolume(play().effectChannel()), 0.5, 0.01);
  EXPECT_DOUBLE_EQ(audio().clipVolume(), 0.5);
}

TEST_F(Sound, OnlyTheLatestEffectIsAdjusted) {
  play().changeBackGroundSoundLoopFlow(kTrack);
  // Again a long sound, so that its channel is still in use when the volume changes. It keeps 1
  // while the newer effect drops to 0.5.
  play().addEffectFlow(kTrack);
  int older = play().effectChannel();
  play().addEffectFlow(kEffect);
  play().setVolume(0.5, 0.5);
  EXPECT_DOUBLE_EQ(audio().channelVolume(older), 1);
  EXPECT_NEAR(audio().channelVolume(play().effectChannel()), 0.5, 0.01);
}

TEST_F(Sound, ATrackOfOneRepeatEndsInSilence) {
  // The process id in the name keeps test programs running side by side from overwriting each
  // other's file.
  fs::path jingle = fs::temp_directory_path() / ("pf_jingle_" + std::to_string(::getpid()) + ".wav");
  writeTone(jingle, 400);  // long enough to be caught still playing on a busy machine
  play().changeBackGroundSoundLoopFlow(jingle.string(), 1);
  ASSERT_TRUE(play().backgroundPlaying());
  // Playback runs in real time and not by the manual clock, so the end is waited for instead of
  // being advanced to.
  EXPECT_TRUE(waitFor([] { return !play().backgroundPlaying(); }));
  fs::remove(jingle);
}

TEST_F(Sound, AMissingFilePlaysNothingAndTheGameGoesOn) {
  play().addEffectFlow("./assets/sod/none.mp3");
  EXPECT_EQ(play().effectChannel(), -1);
  // A failed load leaves no background behind. That is why the volume of 0 set further down does
  // not reach the effects.
  play().changeBackGroundSoundLoopFlow("./assets/sod/none.mp3");
  EXPECT_FALSE(play().hasBackground());
  play().addEffect("no-such-sound");
  EXPECT_EQ(play().effectChannel(), -1);
  // Without a track, effects keep their own volume.
  play().setVolume(0, 1);
  EXPECT_DOUBLE_EQ(play().effectMusicVolumeNum, 1);
}

TEST_F(Sound, LibrarySoundsPlayAtTheEffectsVolume) {
  std::string lib = "sound click file=" + MusicPlay::resolve(kEffect) + "\n";
  auto error = pf::Runtime::get().symbols().loadText(lib, "sounds.lib", ".");
  ASSERT_FALSE(error.has_value()) << error->describe();
  play().changeBackGroundSoundLoopFlow(kTrack);
  play().setVolume(0.5, 0.5);
  // Started after the volume was set, so it must be applied as playback begins. Scaled by 0.5 once
  // the channel reads 0.5; scaled twice it would read 0.25.
  play().addEffect("click");
  ASSERT_GE(play().effectChannel(), 0);
  // Scaled once by the clip volume, not twice.
  EXPECT_NEAR(audio().channelVolume(play().effectChannel()), 0.5, 0.01);
}

TEST_F(Sound, TheSwitchTurnsAllSoundOffAndOnFromItsButton) {
  Counter changes;
  auto sod = button();
  play().changeBackGroundSoundLoopFlow(kTrack);
  MusicMenu::instance().init(sod);
  EXPECT_EQ(sod->currentFrame(), 1);
  EXPECT_EQ(changes.count, 1);

  // One press leaves sod and music at 2, turns the button to frame 2, takes the volumes to 0 and
  // sends exactly one further notice.
  press();
  EXPECT_EQ(MusicMenu::instance().sod, 2);
  EXPECT_EQ(MusicMenu::instance().music, 2);
  EXPECT_EQ(sod->currentFrame(), 2);
  EXPECT_DOUBLE_EQ(audio().musicVolume(), 0);
  EXPECT_DOUBLE_EQ(play().effectMusicVolumeNum, 0);
  EXPECT_DOUBLE_EQ(audio().clipVolume(), 0);
  EXPECT_EQ(changes.count, 2);

  // The second press must bring back the full volume of 1, not the 0 that was in force just before
  // it.
  press();
  EXPECT_EQ(sod->currentFrame(), 1);
  EXPECT_DOUBLE_EQ(audio().musicVolume(), 1);
  EXPECT_DOUBLE_EQ(play().effectMusicVolumeNum, 1);
  EXPECT_EQ(changes.count, 3);
}

TEST_F(Sound, EveryButtonHandedOverTogglesAndShowsTheSwitch) {
  auto bar = button();
  MusicMenu::instance().init(bar);
  auto window = button();  // lies on top of the first
  MusicMenu::instance().init(window);
  // With two handlers on one button a single press would go from 1 to 2 and back to 1.
  MusicMenu::instance().init(window);  // the same button again must not toggle twice
  // Only the window's button is hit, yet the bar's button has to change its frame as well.
  press();
  EXPECT_EQ(MusicMenu::instance().sod, 2);
  EXPECT_EQ(window->currentFrame(), 2);
  EXPECT_EQ(bar->currentFrame(), 2);

  // Pressing another button later must not reset the switch's frame.
  auto other = button();
  // This button covers the other two and has nothing to do with the switch, so the press must
  // leave their frames alone.
  MouseEffectUtils::addButton(other, [](const std::string&) {});
  press();
  EXPECT_EQ(window->currentFrame(), 2);
  // Taken away again, or it would catch the presses that follow.
  other->parent()->removeChild(other.get());

  // With the window gone, the older button toggles.
  window->parent()->removeChild(window.get());
  // Goes from 2 back to 1 through the bar's button, now the topmost.
  press();
  EXPECT_EQ(MusicMenu::instance().sod, 1);
  EXPECT_EQ(bar->currentFrame(), 1);

  // A fresh window's button starts out showing the switch.
  press();
  // The switch was just turned to 2, so a button that merely started on its first frame would be
  // caught out.
  auto reopened = button();
  MusicMenu::instance().init(reopened);
  EXPECT_EQ(reopened->currentFrame(), 2);
  press();
  EXPECT_EQ(MusicMenu::instance().sod, 1);
  EXPECT_EQ(bar->currentFrame(), 1);
}

TEST_F(Sound, LeavingSilencesAndReturningRestoresOnlyWithTheSwitchOn) {
  // Pairs the switch's value with the volume expected after coming back.
  struct Case {
    int sod;
    double back;
  };
  for (Case c : {Case{1, 1.0}, Case{2, 0.0}}) {
    SCOPED_TRACE(c.sod);
    // Without a fresh start the second case would inherit the first one's switch value, buttons
    // and track. Symbols must be loaded again for the new runtime.
    FrameworkReset::resetAll();
    pf::Runtime::start(pf::Clock::Mode::Manual, true, 1, pf::Paths{PAIRFALL_SOURCE_DIR, fs::temp_directory_path()});
    loadTestSymbols();
    auto sod = button();
    play().changeBackGroundSoundLoopFlow(kTrack);
    MusicMenu::instance().init(sod);
    if (c.sod == 2) press();
    // With the switch on the volume goes 1, 0, 1; with it off it stays 0 throughout. Neither event
    // may alter sod itself, since the return depends on it.
    post(pf::AppEvent::Deactivate);
    EXPECT_DOUBLE_EQ(audio().musicVolume(), 0);
    EXPECT_DOUBLE_EQ(play().effectMusicVolumeNum, 0);
    post(pf::AppEvent::Activate);
    EXPECT_DOUBLE_EQ(audio().musicVolume(), c.back);
    EXPECT_DOUBLE_EQ(play().effectMusicVolumeNum, c.back);
    EXPECT_EQ(sod->currentFrame(), c.sod);
    EXPECT_EQ(MusicMenu::instance().sod, c.sod);
  }
}

TEST_F(Sound, ABackKeyThenTheLossOfFocusAndOneReturnBringTheVolumeBack) {
  MusicMenu::instance().init(button());
  play().changeBackGroundSoundLoopFlow(kTrack);
  // Sound is silenced twice but restored once. If silences were counted, or the second one saved
  // the current 0 as the volume to return to, the game would stay mute.
  SoundManage::changeMusic(false);  // the exit menu, on the back key
  post(pf::AppEvent::Deactivate);
  post(pf::AppEvent::Activate);
  EXPECT_DOUBLE_EQ(audio().musicVolume(), 1);
  EXPECT_DOUBLE_EQ(play().effectMusicVolumeNum, 1);
}

}  // namespace
