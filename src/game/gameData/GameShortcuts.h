#pragma once

class GameData;
class SystemData;
class UserData;
class CardManage;
class LevelManage;
class GameDataManage;
class Main;
class GameLayer;
class MusicData;

// Class-level shortcuts to the game's singletons, shared by the managers and the views. Each
// shortcut returns the current instance, so after an instance is replaced (SystemData,
// LevelManage at every level start) it reaches the fresh one.
struct GameShortcuts {
  static GameData& gameData();
  static SystemData& systemData();
  static UserData& userData();
  static CardManage& cardManage();
  static LevelManage& levelManage();
  static GameDataManage& gameDataManage();
  static Main& main();            // defined with Main
  static GameLayer& gameLayer();  // defined with GameLayer
  static MusicData& musicData();  // defined with MusicData
};
