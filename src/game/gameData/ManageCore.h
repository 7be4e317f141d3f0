#pragma once

#include "framework/core/EventCore.h"

class GameData;
class SystemData;
class UserData;
class CardManage;
class LevelManage;
class GameDataManage;
class Main;
class GameLayer;
class MusicData;

// The base of the game's managers: a participant of the event bus with class-level shortcuts to
// the game's singletons. Each shortcut returns the current instance, so after an instance is
// replaced (SystemData, LevelManage at every level start) it reaches the fresh one.
class ManageCore : public EventCore {
 public:
  static GameData& gameData();
  static SystemData& systemData();
  static UserData& userData();
  static CardManage& cardManage();
  static LevelManage& levelManage();
  static GameDataManage& gameDataManage();
  static Main& main();            // defined with Main
  static GameLayer& gameLayer();  // defined with GameLayer
  static MusicData& musicData();  // defined with MusicData
  // The shortcuts to the screens and the sound and tween services are added beside these by the
  // classes that provide them: main() (Main), gameLayer() (GameLayer), musicData() (MusicData),
  // tweenManage() (TweenManage).
};
