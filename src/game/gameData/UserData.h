#pragma once

#include <memory>

#include "game/gameData/GameDataCore.h"

// The user's consent and login state and the start-up volumes; saved under "USER_DATA".
class UserData : public GameDataCore {
 public:
  bool userPrivacy = false;  // the privacy policy was accepted
  int isTaptapLogin = 0;     // 1 once logged in or through the real-name check
  double sodValue = 20;      // background volume, percent
  double musicValue = 100;   // effects volume, percent

  static UserData& instance();
  static std::shared_ptr<UserData> instancePtr();

  // Applies the saved volumes to the playback engine.
  void newGame();

 protected:
  void bindFields(FieldBinder& b) override;
};
