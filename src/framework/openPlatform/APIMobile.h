#pragma once

#include "framework/openPlatform/GameAPICore.h"

// Routes the open-platform requests to the platform requests: the leaderboard to "show_top",
// the game list to the more-games wall. Publisher codes other than this game's lead to their
// own lists; none of them is ever set by the game, so every code gets the wall.
class APIMobile : public GameAPICore {
 public:
  APIMobile();
  void onEvent(const ProxyEvent& event) override;
};
