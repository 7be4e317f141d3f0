#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "platform/assets/SymbolLibrary.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace pf {

// Sound output for one run: one background channel that streams a compressed file, and
// effects played from a cache that reads each file once.
//
// The game never stops for sound: when no audio device opens (a machine without a sound
// card, CI), the engine opens SDL's dummy driver and goes on silent; a missing or unreadable
// file plays nothing. An SDL_AUDIODRIVER set in the environment is honoured (tests use
// "dummy" or "disk").
//
// Repeat counts: 1 plays once, n plays n times, a negative count plays for ever; 0 also plays
// once, so a caller that forgets the count still hears the sound. 10000 repeats of any track
// last for days, which the game uses as "endless".
//
// Effect handles name one playing sound: a handle goes stale when its sound ends and its
// mixing channel is reused, so changing the volume through an old handle never touches a
// newer sound.
class AudioEngine {
 public:
  static constexpr int kChannels = 16;

  AudioEngine() = default;
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // Opens the audio device, or the silent dummy driver when none opens. False only when not
  // even the dummy driver works; every call below is then a quiet no-op.
  bool open();
  bool isOpen() const { return open_; }
  // True when nothing can be heard (the dummy driver, or no driver at all).
  bool silent() const;
  // The output device went away (unplugged headphones, a lost sound server): the engine goes
  // on silent on the dummy driver, keeping its cache. The runtime calls this on
  // SDL_AUDIODEVICEREMOVED for an output device.
  void deviceRemoved();

  // Background channel. The file is read afresh on every call and played from its start;
  // whatever track was playing stops first.
  void playMusic(const std::string& path, int repeats, double volume);
  void stopMusic();
  bool musicPlaying() const;
  // The track last started, empty after stopMusic() or stopAll().
  std::string musicPath() const { return musicPath_; }
  void setMusicVolume(double volume);

  // Effects. Returns a handle to the playing sound, or -1 when nothing plays (missing file,
  // every channel busy, no audio at all).
  int playEffect(const std::string& path, int repeats, double volume);
  // A sound symbol of the asset libraries, played once. Its volume is scaled by the clip
  // volume, since these are the sounds that the display tree's clips make.
  int playSound(const SoundSymbol& sound, double volume);
  void setChannelVolume(int handle, double volume);
  bool channelPlaying(int handle) const;
  // The volume a playing sound has at the mixer (clip volume included); 0 for a stale handle.
  double channelVolume(int handle) const;
  double musicVolume() const { return musicVolume_; }
  // Stops every effect and the background track.
  void stopAll();
  // The volume of sounds made by clips (playSound); changes the ones already playing too.
  void setClipVolume(double volume);
  double clipVolume() const { return clipVolume_; }

  // How many times a file was read from disk as an effect (failed reads included).
  int loadCount(const std::string& path) const;

 private:
  struct Playing {
    std::uint32_t generation = 0;
    double volume = 1;
    bool clipSound = false;
  };

  bool openDevice(int frequency, std::uint16_t format, int channels);
  Mix_Chunk* chunk(const std::string& path);
  int startEffect(const std::string& path, int repeats, double volume, bool clipSound);
  int channelOf(int handle) const;
  void applyChannelVolume(int channel);

  bool open_ = false;
  bool sdlAudio_ = false;
  Mix_Music* music_ = nullptr;
  std::string musicPath_;
  double musicVolume_ = 1;
  double clipVolume_ = 1;
  std::map<std::string, Mix_Chunk*> chunks_;  // null: the file could not be read
  std::map<std::string, int> loads_;
  std::array<Playing, kChannels> playing_{};
};

}  // namespace pf
