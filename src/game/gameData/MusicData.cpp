/*
 * Turns game events into sounds: each operation picks a sound name, MusicPlay::soundFile() makes a
 * file of it, and the engine plays it as an effect or as the background track. connect() hands the
 * button and data layers functions that lead here or to the engine, so it must run before they ask
 * for a sound. It also registers a report of the switch, volumes and current track.
 */
#include "game/gameData/MusicData.h"

#include <string_view>

#include "framework/effect/MouseEffectUtils.h"
#include "framework/media/MusicMenu.h"
#include "framework/media/MusicPlay.h"
#include "game/gameData/GameData.h"
#include "game/gameData/GameOutlets.h"
#include "game/gameData/GameReset.h"
#include "game/gameData/GameShortcuts.h"
#include "game/gameData/StateReport.h"

namespace {
GameSingleton<MusicData>& slot() {
  static GameSingleton<MusicData> s;
  return s;
}

// The sound name of an app-relative sound file, or the path itself for any other file.
nlohmann::json trackName(const std::string& path) {
  constexpr std::string_view head = "./assets/sod/";
  constexpr std::string_view tail = ".mp3";
  std::string_view p = path;
  // The strict size test demands at least one character between head and tail and keeps the two
  // from overlapping. "./assets/sod/bg/3.mp3" gives "bg/3".
  if (p.size() > head.size() + tail.size() && p.starts_with(head) && p.ends_with(tail))
    return std::string(p.substr(head.size(), p.size() - head.size() - tail.size()));
  return path;
}

nlohmann::json soundState() {
  MusicPlay& play = MusicPlay::instance();
  // Stays null while no background track is playing.
  nlohmann::json track = nullptr;
  if (play.backgroundPlaying()) track = trackName(play.backgroundPath());
  return {{"switch", MusicMenu::instance().sod == 1 ? "on" : "off"},
          {"music", play.backGroundMusicVolumeNum},
          {"effects", play.effectMusicVolumeNum},
          {"track", track}};
}
}  // namespace

MusicData& MusicData::instance() { return slot().get(); }
std::shared_ptr<MusicData> MusicData::instancePtr() { return slot().shared(); }


void MusicData::connect() {
  MouseEffectUtils::state().playSound = [](const std::string& name, bool isSymbol) {
    if (isSymbol) MusicPlay::instance().addEffect(name);
    else MusicPlay::instance().addEffectFlowName(name);
  };
  // The instance is looked up at each call, not captured, so the function holds no reference to a
  // particular one.
  GameOutlets::playSound = [](const std::string& name) { MusicData::instance().playByName(name); };
  GameOutlets::setVolume = [](double background, double effects) {
    MusicPlay::instance().setVolume(background, effects);
  };
  StateReport::add("sound", soundState);
}

std::string MusicData::levelTrack(int levelId) {
  // Results run from 1 to 16: level 16 gives "bg/16", levels 17 and 18 both give "bg/1", and level
  // 20 gives "bg/3".
  int track = levelId % 17;
  if (track == 0) track = 1;
  return "bg/" + std::to_string(track);
}

void MusicData::bg1() { changeBackGroundSoundLoopFlow("bg1"); }
// The level is read at the moment of the call, so it must be set before the play screen asks for
// its track.
void MusicData::addPlay() { changeBackGroundSoundLoopFlow(levelTrack(gameData().level)); }
void MusicData::addWin() { changeBackGroundSoundLoopFlow("win", 1); }
void MusicData::selectCard() { addEffectFlow("selectCard"); }
void MusicData::selectFinish() { addEffectFlow("selectFinish"); }
void MusicData::lianJi() { addEffectFlow("lianJi"); }
void MusicData::addNextLevelCard1() { addEffectFlow("joker_pop_01"); }

void MusicData::addEffectFlow(const std::string& name) { MusicPlay::instance().addEffectFlow(MusicPlay::soundFile(name), 1); }

void MusicData::changeBackGroundSoundLoopFlow(const std::string& name, int repeats) {
  MusicPlay::instance().changeBackGroundSoundLoopFlow(MusicPlay::soundFile(name), repeats);
}

// Names of operations are tried first because some start a background track or choose it by level,
// which a plain effect would not. An unknown name is not rejected but passed on as a sound name.
void MusicData::playByName(const std::string& name) {
  if (name == "bg1") bg1();
  else if (name == "addPlay") addPlay();
  else if (name == "addWin") addWin();
  else if (name == "selectCard") selectCard();
  else if (name == "selectFinish") selectFinish();
  else if (name == "lianJi") lianJi();
  else if (name == "addNextLevelCard1") addNextLevelCard1();
  else addEffectFlow(name);
}
