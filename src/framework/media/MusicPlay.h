#pragma once

#include <memory>
#include <string>

#include "framework/manager/RuntimeSingleton.h"

// The game's sound playback: short effects (sound symbols of the asset libraries, or audio
// files) and one background track at a time, with the two volumes applied to what plays.
//
// Paths are relative to the application folder ("./assets/sod/win.mp3"); absolute paths are
// used as they are. Effect files are read once and kept for the whole run (the audio engine's
// effect cache); a background track is read afresh every time it starts.
//
// The volume rule (changeVolume): once a background track has started, effects follow the
// background volume, since the game has one switch for all sound; before that the two volumes
// are independent. Only the effect started last is adjusted; an earlier effect still sounding
// keeps the volume it started with. The volume of the sounds that clips make (library sound
// symbols, the click sound) follows the effects volume.
//
// One instance (instance()), made on first use; it belongs to the runtime it was made with and
// a fresh runtime gets a fresh one.
class MusicPlay : public RuntimeSingleton<MusicPlay> {
 public:
  static constexpr int kEndless = 10000;  // a repeat count standing for "for ever"

  double backGroundMusicVolumeNum = 1;
  double effectMusicVolumeNum = 1;
  // The volumes from before the game went silent in the background (SoundManage).
  double old_backGroundMusicVolumeNum = 1;
  double old_effectMusicVolumeNum = 1;

  // Plays the library sound symbol of that name once; a name the libraries lack plays nothing.
  void addEffect(const std::string& symbolName);
  // Plays the audio file `repeats` times as the new effect channel.
  void addEffectFlow(const std::string& path, int repeats = 1);
  // The sound file of that name ("./assets/sod/NAME.mp3"), once.
  void addEffectFlowName(const std::string& name);
  // Stops every sound, effects included, and plays the file from its start `repeats` times as
  // the background track.
  void changeBackGroundSoundLoopFlow(const std::string& path, int repeats = kEndless);
  void setVolume(double background = 1, double effects = 1);
  // Applies the volume fields to what plays (the rule above).
  void changeVolume();

  // The file of a sound name: "./assets/sod/", the name, ".mp3".
  static std::string soundFile(const std::string& name);
  // An app-relative path as the file system sees it (against the application folder).
  static std::string resolve(const std::string& path);

  // The background track started last, as it was asked for (app-relative); empty before any.
  const std::string& backgroundPath() const { return backgroundPath_; }
  // Whether a background track has started (the channel stays after the track has ended).
  bool hasBackground() const { return hasBackground_; }
  bool backgroundPlaying() const;
  // The engine's handle of the effect started last, -1 when none.
  int effectChannel() const { return effectChannel_; }

  MusicPlay(const MusicPlay&) = delete;
  MusicPlay& operator=(const MusicPlay&) = delete;

 private:
  friend class RuntimeSingleton<MusicPlay>;
  MusicPlay();
  friend struct std::default_delete<MusicPlay>;
  ~MusicPlay() = default;

  bool hasBackground_ = false;
  std::string backgroundPath_;
  int effectChannel_ = -1;
  bool effectIsClipSound_ = false;
};
