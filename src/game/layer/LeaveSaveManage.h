#pragma once

#include <string>
#include <vector>

#include "game/gameData/ManageCore.h"
#include "platform/time/Connection.h"

// Writes the save store whenever the application may end or be killed without warning: when it
// quits (window closed, back key, "exit_game" or "kick_exit_game" on the bus) and when it goes
// to the background (home key, deactivation). Gold, rewards and flags earned since the last
// write point therefore survive a quit. A write that fails tells the player (the store does)
// and keeps everything in memory for the next write.
class LeaveSaveManage : public ManageCore {
 public:
  static inline const std::string EXIT_GAME = "exit_game";
  static inline const std::string KICK_EXIT_GAME = "kick_exit_game";

  LeaveSaveManage();
  ~LeaveSaveManage() override;

  void onEvnet(const std::string& type) override;
  void cleanup() override;
  // Writes both records now.
  void onSave();

 private:
  std::vector<pf::Connection> appListeners_;
};
