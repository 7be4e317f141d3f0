#pragma once

#include "game/layer/HomeV1.h"
#include "platform/assets/MessageCatalogue.h"

// The home screen on "HomeUI": the home artwork over the looping background video. Every time
// it is built the privacy consent check runs again and the video starts from its beginning.
//
// playGame ("继续游戏") and editGame continue where the player is (GameLayer::onContinue): the next
// level of the furthest open map (the first not cleared, or its last once all are), for the same
// price prompt as that level's icon on level select.
class Home : public HomeV1 {
 public:
  static constexpr const char* symbolName = "HomeUI";
  static constexpr const char* videoPath = "assets/mp4/1.mp4";
  static inline const std::string resetText = pf::N_("清空数据重新开始！");

  Home();

  void onNewGame();
  void playGame();
  void editGame() { playGame(); }
  void onReNewGame();
  // "统计": the statistics window of the player's own play.
  void top();
  void moreGames();
  void onUserZC();
  void addIDCardLogin();
  // "玩法": the help window on its rules.
  void onHelp();
  // "隐私政策": the help window on the privacy policy.
  void onPrivacy();

 private:
  // "更多游戏" shows only where the platform has a list of other games.
  void showMoreGames();
};
