#include "framework/media/MusicPlay.h"

#include <filesystem>

#include "platform/audio/AudioEngine.h"
#include "platform/runtime/Runtime.h"

namespace {
pf::AudioEngine& audio() { return pf::Runtime::get().audio(); }
}  // namespace

MusicPlay::MusicPlay() = default;

std::string MusicPlay::soundFile(const std::string& name) { return "./assets/sod/" + name + ".mp3"; }

std::string MusicPlay::resolve(const std::string& path) {
  std::filesystem::path p(path);
  if (p.is_absolute()) return p.lexically_normal().string();
  return (pf::Runtime::get().paths().appDir / p).lexically_normal().string();
}

void MusicPlay::addEffect(const std::string& symbolName) {
  const pf::SoundSymbol* sound = pf::Runtime::get().symbols().sound(symbolName);
  if (!sound) return;
  effectChannel_ = audio().playSound(*sound, 1);
  effectIsClipSound_ = true;
  changeVolume();
}

void MusicPlay::addEffectFlow(const std::string& path, int repeats) {
  effectChannel_ = audio().playEffect(resolve(path), repeats, effectMusicVolumeNum);
  effectIsClipSound_ = false;
  changeVolume();
}

void MusicPlay::addEffectFlowName(const std::string& name) { addEffectFlow(soundFile(name), 1); }

void MusicPlay::changeBackGroundSoundLoopFlow(const std::string& path, int repeats) {
  pf::AudioEngine& engine = audio();
  engine.stopAll();
  effectChannel_ = -1;
  backgroundPath_ = path;
  engine.playMusic(resolve(path), repeats, backGroundMusicVolumeNum);
  // A file that cannot be read leaves no track, and effects keep their own volume.
  hasBackground_ = !engine.musicPath().empty();
  changeVolume();
}

void MusicPlay::setVolume(double background, double effects) {
  backGroundMusicVolumeNum = background;
  effectMusicVolumeNum = effects;
  changeVolume();
}

void MusicPlay::changeVolume() {
  pf::AudioEngine& engine = audio();
  if (hasBackground_) {
    engine.setMusicVolume(backGroundMusicVolumeNum);
    effectMusicVolumeNum = backGroundMusicVolumeNum;
  }
  // A library sound is already scaled by the clip volume; its own volume stays whole so that
  // it sounds at the effects volume, not at its square.
  if (effectChannel_ >= 0) engine.setChannelVolume(effectChannel_, effectIsClipSound_ ? 1.0 : effectMusicVolumeNum);
  engine.setClipVolume(effectMusicVolumeNum);
}

bool MusicPlay::backgroundPlaying() const { return hasBackground_ && audio().musicPlaying(); }
