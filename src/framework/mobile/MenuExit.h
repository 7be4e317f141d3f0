#pragma once

#include <string>
#include <vector>

#include "framework/core/EventCore.h"
#include "platform/app/AppEvents.h"
#include "platform/time/Connection.h"

// The application's reaction to going to the background and to a request to leave: the home key
// and deactivation mute, activation restores the sound; "exit_game" and "kick_exit_game" on the
// bus, from any sender, quit at once, without confirmation. The back and menu keys are the
// game's: they lead back through its windows and screens and send "exit_game" only from its
// first screen. Made once by the launcher; lives for the whole run.
class MenuExit : public EventCore {
 public:
  static inline const std::string EXIT_GAME = "exit_game";
  static inline const std::string KICK_EXIT_GAME = "kick_exit_game";

  MenuExit();
  ~MenuExit() override;

  void onEvnet(const std::string& type) override;
  // Quits the application (after the current frame).
  void onExit();
  void cleanup() override;

 private:
  void onKey(pf::AppEvent key);
  void mute(bool on);
  std::vector<pf::Connection> appListeners_;
};
