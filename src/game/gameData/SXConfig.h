#pragma once

// Prices of the game that are not tied to one level in play.
class SXConfig {
 public:
  // Gold paid to start a level from the level select.
  static constexpr int buyLevelPrice = 100;
  // Gold paid to open a map whose previous map is complete, whatever the stars.
  static constexpr int mapUnlockPrice = 500;
};
