#pragma once

#include <string>

#include "game/layer/ViewBody.h"

// The platform login window on "LoginWinUI", over a dark background of 0.5 that takes all
// pointer input. Its button asks the platform for a login; the window stays until the native
// side reports "on_login_finish", so the player can ask again when nothing comes back.
class LoginWin : public ViewBody {
 public:
  static constexpr const char* symbolName = "LoginWinUI";
  static constexpr double kBackgroundAlpha = 0.5;
  static inline const std::string ON_LOGIN_FINISH = "on_login_finish";

  LoginWin();

  void onTapLogin();
  void onEvnet(const std::string& type) override;
};
