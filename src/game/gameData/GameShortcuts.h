#pragma once

class GameData;
class SystemData;
class UserData;
class CardManage;
class LevelManage;
class GameDataManage;
class MusicData;

// Class-level shortcuts to the game data's singletons, shared by the managers and the views. Each
// shortcut returns the current instance, so after an instance is replaced (SystemData,
// LevelManage at every level start) it reaches the fresh one.
struct GameShortcuts {
  static GameData& gameData();
  static SystemData& systemData();
  static UserData& userData();
  static CardManage& cardManage();
  static LevelManage& levelManage();
  static GameDataManage& gameDataManage();
  static MusicData& musicData();
};
