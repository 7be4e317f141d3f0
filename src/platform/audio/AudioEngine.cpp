#include "platform/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace pf {

namespace {

constexpr int kChunkBytes = 2048;
// The game's sounds are all 32 kHz mono: the mixer runs at their format, so nothing is resampled
// or doubled into two channels while it mixes, which is all the work music costs at rest.
constexpr int kFrequency = 32000;
constexpr int kOutputChannels = 1;
// Headroom: the music peaks near half of full scale and the effects near 0.7. At half their
// level a track and two or three effects at once stay below full scale, where the mix clips.
constexpr double kHeadroom = 0.5;
// Handles are generation × kChannels + channel; generations wrap well before int overflows.
constexpr std::uint32_t kMaxGeneration = 0x7fffffff / AudioEngine::kChannels;

int mixVolume(double v) {
  if (!(v > 0)) return 0;  // also catches NaN
  return static_cast<int>(std::lround(std::min(v, 1.0) * MIX_MAX_VOLUME));
}

double clamp01(double v) { return v > 0 ? std::min(v, 1.0) : 0.0; }

void quiet(const char*, int, const char*, int, const char*, ...) {}

// ALSA's library writes lines of its own to standard error when a machine has no sound card;
// the engine says that once, in its own words. SDL loads the same library later, which keeps
// the handler (the library stays loaded for the life of the program).
void quietAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&quiet);
  dlclose(alsa);
}

void sayNoSound() { std::cerr << "pairfall: no sound device could be opened; the game plays without sound\n"; }

bool onDummyDriver() {
  const char* driver = SDL_GetCurrentAudioDriver();
  return driver && std::strcmp(driver, "dummy") == 0;
}

}  // namespace

AudioEngine::~AudioEngine() {
  if (open_) {
    Mix_HaltChannel(-1);
    stopMusic();
    for (auto& [path, c] : chunks_)
      if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioEngine::open() {
  if (open_) return true;
  // The subsystem may start (a driver library loads) and still no device opens, or no
  // driver may start at all; either way the dummy driver takes over, and the player is told.
  quietAlsa();
  sdlAudio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!sdlAudio_) {
    sayNoSound();
    // The mixer insists on the audio subsystem being counted as started, so the dummy driver
    // is chosen the way SDL reads it, through the environment, for this one call.
    const char* old = SDL_getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    sdlAudio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (old) SDL_setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    if (!sdlAudio_) return false;
  }
  if (!openDevice(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels)) {
    if (!onDummyDriver()) sayNoSound();
    SDL_AudioQuit();
    if (SDL_AudioInit("dummy") != 0 || !openDevice(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels))
      return false;
  }
  Mix_Init(MIX_INIT_MP3);  // without it WAV still plays; MP3 files then fail quietly
  open_ = true;
  return true;
}

bool AudioEngine::openDevice(int frequency, std::uint16_t format, int channels) {
  if (Mix_OpenAudio(frequency, format, channels, kChunkBytes) != 0) return false;
  Mix_AllocateChannels(kChannels);
  Mix_MasterVolume(mixVolume(kHeadroom));  // the effects' share of the headroom
  return true;
}

bool AudioEngine::silent() const { return !open_ || onDummyDriver(); }

void AudioEngine::deviceRemoved() {
  if (!open_ || onDummyDriver()) return;
  int frequency = kFrequency, channels = kOutputChannels;
  Uint16 format = MIX_DEFAULT_FORMAT;
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_HaltChannel(-1);
  stopMusic();
  Mix_CloseAudio();
  SDL_AudioQuit();
  // The same output format keeps every cached effect valid on the new device.
  if (SDL_AudioInit("dummy") != 0 || !openDevice(frequency, format, channels)) {
    for (auto& [path, c] : chunks_) {
      if (c) Mix_FreeChunk(c);
      c = nullptr;
    }
    open_ = false;
  }
}

void AudioEngine::playMusic(const std::string& path, int repeats, double volume) {
  stopMusic();
  musicVolume_ = clamp01(volume);
  if (!open_) return;
  music_ = Mix_LoadMUS(path.c_str());
  if (!music_) return;
  Mix_VolumeMusic(mixVolume(musicVolume_ * kHeadroom));
  // The mixer plays 0 and 1 both once and n n times; -1 is for ever.
  int loops = repeats < 0 ? -1 : std::max(repeats, 1);
  if (Mix_PlayMusic(music_, loops) != 0) {
    Mix_FreeMusic(music_);
    music_ = nullptr;
    return;
  }
  musicPath_ = path;
}

void AudioEngine::stopMusic() {
  musicPath_.clear();
  if (!open_) return;
  Mix_HaltMusic();
  if (music_) {
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
}

bool AudioEngine::musicPlaying() const { return open_ && music_ && Mix_PlayingMusic() != 0; }

void AudioEngine::setMusicVolume(double volume) {
  musicVolume_ = clamp01(volume);
  if (open_) Mix_VolumeMusic(mixVolume(musicVolume_ * kHeadroom));
}

Mix_Chunk* AudioEngine::chunk(const std::string& path) {
  auto it = chunks_.find(path);
  if (it != chunks_.end()) return it->second;
  ++loads_[path];
  Mix_Chunk* c = Mix_LoadWAV(path.c_str());
  chunks_[path] = c;  // a failed file stays failed and silent for the rest of the run
  return c;
}

int AudioEngine::playEffect(const std::string& path, int repeats, double volume) {
  return startEffect(path, repeats, volume, false);
}

int AudioEngine::playSound(const SoundSymbol& sound, double volume) {
  return startEffect(sound.file, 1, volume, true);
}

int AudioEngine::startEffect(const std::string& path, int repeats, double volume, bool clipSound) {
  if (!open_) return -1;
  Mix_Chunk* c = chunk(path);
  if (!c) return -1;
  // Picking the channel first lets its volume be set before the first sample sounds.
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0 || channel >= kChannels) return -1;
  Playing& p = playing_[channel];
  p.volume = clamp01(volume);
  p.clipSound = clipSound;
  applyChannelVolume(channel);
  int loops = repeats < 0 ? -1 : std::max(repeats, 1) - 1;
  if (Mix_PlayChannel(channel, c, loops) != channel) return -1;
  p.generation = p.generation >= kMaxGeneration ? 1 : p.generation + 1;
  return static_cast<int>(p.generation) * kChannels + channel;
}

int AudioEngine::channelOf(int handle) const {
  if (!open_ || handle < kChannels) return -1;
  int channel = handle % kChannels;
  if (static_cast<std::uint32_t>(handle / kChannels) != playing_[channel].generation) return -1;
  return channel;
}

void AudioEngine::applyChannelVolume(int channel) {
  const Playing& p = playing_[channel];
  Mix_Volume(channel, mixVolume(p.volume * (p.clipSound ? clipVolume_ : 1.0)));
}

void AudioEngine::setChannelVolume(int handle, double volume) {
  int channel = channelOf(handle);
  if (channel < 0) return;
  playing_[channel].volume = clamp01(volume);
  applyChannelVolume(channel);
}

bool AudioEngine::channelPlaying(int handle) const {
  int channel = channelOf(handle);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

double AudioEngine::channelVolume(int handle) const {
  int channel = channelOf(handle);
  return channel < 0 ? 0.0 : Mix_Volume(channel, -1) / static_cast<double>(MIX_MAX_VOLUME);
}

void AudioEngine::stopAll() {
  if (open_) Mix_HaltChannel(-1);
  stopMusic();
}

void AudioEngine::setClipVolume(double volume) {
  clipVolume_ = clamp01(volume);
  if (!open_) return;
  for (int channel = 0; channel < kChannels; ++channel)
    if (playing_[channel].clipSound) applyChannelVolume(channel);
}

int AudioEngine::loadCount(const std::string& path) const {
  auto it = loads_.find(path);
  return it == loads_.end() ? 0 : it->second;
}

}  // namespace pf
