#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/layer/ViewBody.h"
#include "platform/time/Connection.h"

class WindowsLayer;
class GamePlay;
class EffectLayer;
class NextLevelDataParameter;

// The screen controller in the game layer root. It holds exactly one screen (home, level
// select or play) with that screen's own windows layer above it; every switch removes and
// cleans the whole previous screen, its windows included, and builds the next from scratch.
// One instance (instance()); its construction sets the current level back to 1.
//
// A switch is asked for from the handlers of the screen it replaces (a button, a window's
// close), so it is queued and carried out at the end of the frame: the view that asked is never
// cleaned up inside its own call. Switches asked for in one frame are carried out in order.
class GameLayer : public ViewBody {
 public:
  // What `screen` reports: the screen shown now.
  static inline const std::string HOME = "home";
  static inline const std::string SELECT = "select";
  static inline const std::string PLAY = "play";

  static GameLayer& instance();
  static std::shared_ptr<GameLayer> instancePtr();
  // Whether the controller was built (start-up reached it).
  static bool exists();
  // The screen shown now: "home", "select" or "play"; "loading" before the first one.
  static std::string currentScreen();

  GameLayer();

  std::shared_ptr<WindowsLayer> myWindowsLayer;
  std::shared_ptr<GamePlay> myGamePlay;
  std::shared_ptr<EffectLayer> myEffectLayer;
  std::shared_ptr<ViewBody> layer1;  // under the level select: it draws the map picture here

  // Builds the home screen at once; does not clear first (its callers do).
  void onHome();
  // Clears and builds the level select (starting a game first when none was ever started).
  void onSelectLevel();
  // Clears and builds the play screen for the current level, then starts the level.
  void onPlay();
  // Fades through black, clears and builds the home screen.
  void onBackHome();
  // The price prompt of `level`, titled `title`, in this screen's window layer; once it is
  // bought, the play screen for it.
  void askToPlay(const std::shared_ptr<NextLevelDataParameter>& level, const std::string& title = "");
  // Goes on where the player is: the level in progress that the store kept, as it was and at no
  // price; else the next level to play (the next level of the furthest open map) for its price.
  void onContinue();
  // The back key with no window open: the table pauses (its settings button), level select
  // goes home, and home leaves the game, muted first like every way out.
  void onBackKey() override;

  const std::string& screen() const { return screen_; }

  void cleanup() override;

 private:
  void request(std::function<void()> show);
  void carryOut();
  void clear();
  void showSelectLevel();
  void showPlay(bool resume);
  void backHome();
  std::string screen_;
  std::vector<std::function<void()>> requests_;
  pf::Connection switch_;  // the end-of-frame call that carries the requests out
};
