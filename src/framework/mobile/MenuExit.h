#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/EventCore.h"
#include "platform/app/AppEvents.h"
#include "platform/display/Stage.h"

// The application's reaction to the device's keys and to going to the background: the back
// key mutes the sound and quits, the menu key quits, the home key and deactivation mute,
// activation restores the sound; "exit_game" and "kick_exit_game" on the bus, from any sender,
// quit at once. There is no confirmation. Made once by the launcher; lives for the whole run.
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
  std::vector<pf::ListenerId> appListeners_;
  std::weak_ptr<pf::Stage> runtime_;  // the runtime whose notifications we listen to
};
