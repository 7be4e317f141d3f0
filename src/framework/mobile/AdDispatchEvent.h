#pragma once

#include <string>

// The game's only way to post a platform request. A request goes first to the platform channel
// (where the native bridge, when there is one, turns it into a native call at once) and then,
// by the same name and without payload, to the game's event bus. A gated request whose switch
// in MobileInterface is off posts nothing on either.
class AdDispatchEvent {
 public:
  static void showVideo();      // "show_video_ad", gated by isShowVideo
  static void showChaPing();    // "show_chaping", gated by isShowAd
  static void showScoreWall();  // "show_score_wall", gated by isShowScoreWall
  static void showTop();        // "show_top"
  static void onUserPrivacy();  // "user_privacy"
  // The platform login: a direct call through the bridge ("data_manage" 8, "666"); nothing
  // without a bridge.
  static void addTaptapLogin();
  static void dispatchEvent(const std::string& name);
};
