#pragma once

#include <string>

#include "framework/display/ViewContainer.h"

class GameData;
class SystemData;
class UserData;
class CardManage;
class LevelManage;
class GameDataManage;
class Main;
class GameLayer;
class MusicData;

// The base of every game view: a view container with the shortcuts to the game's singletons.
// Each shortcut returns the current instance, so a view reaches the fresh SystemData and
// LevelManage after a level start replaced them.
//
// The shortcuts to the screens and the sound table are added beside these by the classes that
// provide them: main() (Main), gameLayer() (GameLayer), musicData() (MusicData), uiConfig().
class ViewBody : public ViewContainer {
 public:
  explicit ViewBody(const std::string& className = "") : ViewContainer(className) {}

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
