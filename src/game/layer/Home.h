#pragma once

#include "game/layer/HomeV1.h"
#include "platform/assets/MessageCatalogue.h"

// The home screen on "HomeUI": the home artwork over the looping background video. Every time
// it is built the privacy consent check runs again and the video starts from its beginning.
//
// playGame and editGame start the current level (GameData.level) at once, without a price.
// The level record of that level ID is chosen for the start (when none was chosen in this run,
// as after start-up, this is the only choice there is; after a level-select start it is the
// same record), so the level-complete window records the result like that of any other start.
class Home : public HomeV1 {
 public:
  static constexpr const char* symbolName = "HomeUI";
  static constexpr const char* videoPath = "assets/mp4/1.mp4";
  static inline const std::string resetText = pf::N_("清空数据重新开始!");

  Home();

  void onNewGame();
  void playGame();
  void editGame() { playGame(); }
  void onReNewGame();
  void top();
  void moreGames();
  void onUserZC();
  void addIDCardLogin();

 private:
  static void chooseCurrentLevelRecord();
};
