#pragma once

#include <memory>
#include <string>

#include "game/gameData/ManageCore.h"

// The game's sound table: one operation per game event, each a sound name played through the
// playback engine (MusicPlay). A sound name stands for the file "./assets/sod/NAME.mp3". Screens
// and managers call these operations; none of them names a file itself.
//
// Screens without a track of their own (level select, the windows) start none, so the track
// that was playing goes on; after a level result that is the jingle, which leaves silence.
class MusicData : public ManageCore {
 public:
  static inline const std::string getGold = "getGold";
  static inline const std::string boLi = "boLi";

  static MusicData& instance();
  static std::shared_ptr<MusicData> instancePtr();

  // Connects the sound layer to the rest of the game: the click sound of every button, the
  // sounds and the start-up volumes of the data layer, and the `sound` field of the script
  // driver's state. Start-up calls it once, before anything that may sound is built.
  static void connect();

  // The track of a level: "bg/" and the level ID modulo 17, where 0 gives 1.
  static std::string levelTrack(int levelId);

  void bg1();                // the home screen, endless
  void addPlay();            // a play screen, the track of the level in play, endless
  void addWin();             // the level result, once
  void selectCard();
  void selectFinish();
  void lianJi();
  void addNextLevelCard1();  // a left-over draw paid at the level end

  // The sound of that name as an effect, once.
  void addEffectFlow(const std::string& name);
  // The sound of that name as the background track, `repeats` times (10000: endless).
  void changeBackGroundSoundLoopFlow(const std::string& name, int repeats = 10000);
  // A sound asked for by the data layer: an operation of this table by its name
  // ("selectFinish", "addWin"), else the effect of that sound name ("getGold", "boLi").
  void playByName(const std::string& name);
};
