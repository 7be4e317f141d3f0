/*
 * Drives pf::AudioEngine through real SDL_mixer playback and checks what a game would notice:
 * handles, volumes, read counts, and whether sound or music is still running. The fixture writes
 * short tones and one undecodable file into a temporary folder, and each test opens its own engine
 * on them. Tests about timing wait on the running mixer, so tone lengths and wait limits belong
 * together. The last two tests play shipped assets from the source tree instead, and one of them
 * taps the mixed output through a global hook and shared counters.
 */
#include "platform/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/ToneFile.h"

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string because the setenv below may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    // An unset variable and an empty one are different states, hence the optional: empty is
    // written back, unset is removed.
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the callers pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's files.
    dir_ = fs::temp_directory_path() / ("pf_audio_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    writeTone(dir_ / "tap.wav", 400);
    writeTone(dir_ / "blip.wav", 60, 880);
    // The temporary stream closes at the end of the statement, so the bytes are on disk before a
    // test opens the file.
    std::ofstream(dir_ / "garbage.mp3") << "this is not a sound file at all";
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string file(const char* name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(AudioEngineTest, FallsBackToTheSilentDriverWhenNoDriverStarts) {
  // Must be in place before open(), which is when SDL picks its driver.
  ScopedEnv env("SDL_AUDIODRIVER", "no-such-driver");
  pf::AudioEngine audio;
  ASSERT_TRUE(audio.open());
  EXPECT_TRUE(audio.silent());
  int h = audio.playEffect(file("tap.wav"), 1, 1);
  EXPECT_GE(h, 0);
  EXPECT_TRUE(audio.channelPlaying(h));
}

TEST_F(AudioEngineTest, AnEffectFileIsReadOnceAndEveryRequestSounds) {
  pf::AudioEngine audio;
  ASSERT_TRUE(audio.open());
  int first = audio.playEffect(file("tap.wav"), 1, 1);
  int second = audio.playEffect(file("tap.wav"), 1, 0.5);
  EXPECT_EQ(audio.loadCount(file("tap.wav")), 1);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  EXPECT_NE(first, second);
  EXPECT_TRUE(audio.channelPlaying(first));
  EXPECT_TRUE(audio.channelPlaying(second));
  EXPECT_DOUBLE_EQ(audio.channelVolume(first), 1.0);
  // SDL_mixer keeps volumes as whole steps from 0 to 128; the tolerance of 0.01 allows for one
  // step, about 0.0078.
  EXPECT_NEAR(audio.channelVolume(second), 0.5, 0.01);
}

TEST_F(AudioEngineTest, MissingAndBrokenFilesStaySilentAndAreNotReadAgain) {
  pf::AudioEngine audio;
  ASSERT_TRUE(audio.open());
  for (const char* name : {"missing.mp3", "garbage.mp3"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(audio.playEffect(file(name), 1, 1), -1);
    EXPECT_EQ(audio.playEffect(file(name), 3, 1), -1);
    // Two requests, one read: the failure is remembered just as a loaded sound is.
    EXPECT_EQ(audio.loadCount(file(name)), 1);
    audio.playMusic(file(name), 1, 1);
    EXPECT_FALSE(audio.musicPlaying());
    EXPECT_EQ(audio.musicPath(), "");
  }
  // A broken file leaves the engine working for the good ones.
  EXPECT_GE(audio.playEffect(file("tap.wav"), 1, 1), 0);
}

TEST_F(AudioEngineTest, StopAllSilencesEffectsAndMusic) {
  pf::AudioEngine audio;
  ASSERT_TRUE(audio.open());
  audio.playMusic(file("tap.wav"), -1, 1);
  int a = audio.playEffect(file("tap.wav"), -1, 1);
  int b = audio.playSound({"button1", file("blip.wav")}, 1);
  ASSERT_TRUE(audio.musicPlaying());
  EXPECT_EQ(audio.musicPath(), file("tap.wav"));
  audio.stopAll();
  EXPECT_FALSE(audio.musicPlaying());
  EXPECT_EQ(audio.musicPath(), "");
  EXPECT_FALSE(audio.channelPlaying(a));
  EXPECT_FALSE(audio.channelPlaying(b));
}

TEST_F(AudioEngineTest, MusicPlaysItsRepeatCountThenLeavesSilence) {
  pf::AudioEngine audio;
  ASSERT_TRUE(audio.open());
  audio.playMusic(file("blip.wav"), 1, 1);
  ASSERT_TRUE(audio.musicPlaying());
  EXPECT_TRUE(waitFor([&] { return !audio.musicPlaying(); }));

  // A long repeat count keeps the same short clip going for many passes.
  audio.playMusic(file("blip.wav"), 10000, 0.25);
  // The clip lasts 60 ms, so 300 ms spans five passes; the wait is expected to time out.
  EXPECT_FALSE(waitFor([&] { return !audio.musicPlaying(); }, 300)) << "still playing five passes later";
  EXPECT_DOUBLE_EQ(audio.musicVolume(), 0.25);
}

TEST_F(AudioEngineTest, StartingATrackReadsItAfreshAndReplacesTheOldOne) {
  pf::AudioEngine audio;
  ASSERT_TRUE(audio.open());
  audio.playMusic(file("tap.wav"), -1, 1);
  writeTone(dir_ / "tap.wav", 30);  // a background file changed on disk is heard as it is now
  audio.playMusic(file("tap.wav"), 1, 1);
  EXPECT_TRUE(waitFor([&] { return !audio.musicPlaying(); }, 1000));
}

TEST_F(AudioEngineTest, AStaleHandleNeverReachesALaterSound) {
  pf::AudioEngine audio;
  ASSERT_TRUE(audio.open());
  int old = audio.playEffect(file("blip.wav"), 1, 1);
  ASSERT_GE(old, 0);
  // The handle turns stale only once its sound has ended, so the next effect must not start before
  // this.
  ASSERT_TRUE(waitFor([&] { return !audio.channelPlaying(old); }));
  int now = audio.playEffect(file("blip.wav"), -1, 1);  // takes the freed channel
  ASSERT_GE(now, 0);
  // The new sound repeats, so it is still there to be hit: if the old handle reached its channel,
  // the volume read below would be 0 instead of 1.
  audio.setChannelVolume(old, 0);
  EXPECT_FALSE(audio.channelPlaying(old));
  EXPECT_DOUBLE_EQ(audio.channelVolume(now), 1.0);
  audio.setChannelVolume(now, 0.5);
  EXPECT_NEAR(audio.channelVolume(now), 0.5, 0.01);
}

TEST_F(AudioEngineTest, ClipVolumeScalesLibrarySoundsOnly) {
  pf::AudioEngine audio;
  ASSERT_TRUE(audio.open());
  audio.setClipVolume(0.5);
  int clip = audio.playSound({"button1", file("tap.wav")}, 1);
  int effect = audio.playEffect(file("tap.wav"), 1, 1);
  EXPECT_NEAR(audio.channelVolume(clip), 0.5, 0.01);
  audio.setClipVolume(0.25);
  // The clip volume reaches sounds already playing and is applied to the sound's own volume, not
  // to the last result: 1 * 0.25, not 0.5 * 0.25.
  EXPECT_NEAR(audio.channelVolume(clip), 0.25, 0.01);
  EXPECT_DOUBLE_EQ(audio.channelVolume(effect), 1.0);
  EXPECT_DOUBLE_EQ(audio.clipVolume(), 0.25);
  audio.setClipVolume(7);  // volumes are clamped to 0..1
  EXPECT_DOUBLE_EQ(audio.clipVolume(), 1.0);
}

TEST_F(AudioEngineTest, ALostDeviceLeavesTheGameOnTheSilentDriver) {
  // SDL's disk driver writes the mix to a file, which gives a non-silent device on machines
  // without sound hardware.
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  // The temporary string may die after this line, since setenv copies the value.
  ScopedEnv out("SDL_DISKAUDIOFILE", file("out.raw").c_str());
  pf::AudioEngine audio;
  ASSERT_TRUE(audio.open());
  ASSERT_FALSE(audio.silent());
  audio.playMusic(file("tap.wav"), -1, 1);
  audio.playEffect(file("tap.wav"), 1, 1);
  audio.deviceRemoved();
  EXPECT_TRUE(audio.silent());
  EXPECT_FALSE(audio.musicPlaying());
  int h = audio.playEffect(file("tap.wav"), 1, 1);
  EXPECT_TRUE(audio.channelPlaying(h));
  // The effect was requested before and after the device was lost, yet read once: loaded sounds
  // survive the change of driver. The music plays of the same file are not counted.
  EXPECT_EQ(audio.loadCount(file("tap.wav")), 1);
  audio.playMusic(file("tap.wav"), -1, 1);
  EXPECT_TRUE(audio.musicPlaying());
}

// What the mixer hands the device, watched as it goes: samples at full scale are where the mix
// clipped.
std::atomic<long> fullScale{0};
// Both counters are atomic because SDL runs the hook on its audio thread while the test runs on
// another.
std::atomic<long> mixed{0};
void watchMix(void*, Uint8* stream, int len) {
  const auto* s = reinterpret_cast<const std::int16_t*>(stream);
  for (int i = 0; i < len / 2; ++i)
    if (s[i] >= 32767 || s[i] <= -32768) ++fullScale;
  // len is in bytes and a sample takes two; left and right count separately.
  mixed += len / 2;
}

TEST_F(AudioEngineTest, TheLoudestMusicWithEffectsOverItKeepsBelowFullScale) {
  pf::AudioEngine audio;
  ASSERT_TRUE(audio.open());
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
  // watchMix reads the stream as signed 16-bit samples, so any other format would make its counts
  // meaningless.
  ASSERT_EQ(format, AUDIO_S16SYS);
  const fs::path sod = fs::path(PAIRFALL_SOURCE_DIR) / "assets/sod";
  // Cleared before the hook is installed, as the globals keep their values when the test is
  // repeated in one process.
  fullScale = mixed = 0;
  Mix_SetPostMix(watchMix, nullptr);
  // A pair taken in a combo: its sounds at once, over the result jingle, all at full volume.
  audio.playMusic((sod / "win.mp3").string(), 1, 1);
  std::vector<int> effects;
  for (const char* name : {"selectFinish", "lianJi", "getGold"})
    effects.push_back(audio.playEffect((sod / (std::string(name) + ".mp3")).string(), 1, 1));
  EXPECT_TRUE(waitFor([&] {
    for (int h : effects)
      if (audio.channelPlaying(h)) return false;
    return true;
  }));
  // Unhooked before the counters are read, so they no longer change between the two checks.
  Mix_SetPostMix(nullptr, nullptr);
  // Without this the clipping check could pass on no output at all; at 44100 Hz it asks for more
  // than 4410 samples.
  EXPECT_GT(mixed.load(), frequency / 10);  // the effects were heard to their end
  EXPECT_EQ(fullScale.load(), 0);
}

TEST_F(AudioEngineTest, TheShippedSoundsDecode) {
  pf::AudioEngine audio;
  ASSERT_TRUE(audio.open());
  const fs::path sod = fs::path(PAIRFALL_SOURCE_DIR) / "assets/sod";
  for (const char* name : {"selectCard", "selectFinish", "lianJi", "joker_pop_01", "getGold", "boLi",
                           "button1"}) {
    SCOPED_TRACE(name);
    EXPECT_GE(audio.playEffect((sod / (std::string(name) + ".mp3")).string(), 1, 1), 0);
  }
  std::vector<std::string> tracks = {"bg1", "win"};
  for (int i = 1; i <= 16; ++i) tracks.push_back("bg/" + std::to_string(i));
  for (const std::string& track : tracks) {
    SCOPED_TRACE(track);
    audio.playMusic((sod / (track + ".mp3")).string(), 1, 1);
    EXPECT_TRUE(audio.musicPlaying());
  }
}

}  // namespace
