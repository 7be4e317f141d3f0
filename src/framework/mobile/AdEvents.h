#pragma once

#include <any>
#include <string>

#include "framework/core/ProxyEvent.h"

// A request on the platform channel: `type` is the request name, `data` an optional payload
// (none of the game's requests carries one). The constants are the names the running game uses
// on that channel, in both directions.
class AdEvents : public ProxyEvent {
 public:
  // Game to bridge.
  static inline const std::string SHOW_VIDEO_AD = "show_video_ad";
  static inline const std::string SHOW_CHAPING = "show_chaping";
  static inline const std::string USER_PRIVACY = "user_privacy";
  static inline const std::string SHOW_SCORE_WALL = "show_score_wall";
  static inline const std::string SHOW_TOP = "show_top";
  // Native side to game.
  static inline const std::string AD_VIDEO_COMPLETED = "ad_video_completed";
  static inline const std::string AD_VIDEO_CLOSE = "ad_video_close";
  static inline const std::string ON_LOGIN_FINISH = "on_login_finish";
  static inline const std::string EXIT_GAME = "exit_game";
  static inline const std::string KICK_EXIT_GAME = "kick_exit_game";

  AdEvents(std::string type, DataProxy* proxy, std::any data = {})
      : ProxyEvent(std::move(type), proxy), data(std::move(data)) {}
  std::any data;
};
