#pragma once

#include <memory>

#include "game/gameData/ManageCore.h"

class UserPrivacyV1;
class LoginWin;
class IDCardLoginWin;

// The privacy consent and the login step. The home screen runs init() every time it is built:
// without a recorded consent the privacy window opens and blocks the game until the player
// agrees; with consent the platform is told so and, where the real-name setting is on and the
// player has not logged in yet, the login step runs: the identity check on the App Store, the
// platform login window elsewhere. Every one of these windows lies in the top-level windows root
// over a dark background that takes all pointer input.
class UserManage : public ManageCore {
 public:
  static UserManage& instance();
  static std::shared_ptr<UserManage> instancePtr();

  void init();
  // Opens the privacy window (also the home screen's button that shows the policy again).
  void addUserPrivacy();
  // The steps after consent: "user_privacy" to the platform, then the login step when due.
  void addUsrPrivacyReady();
  // Opens the login step, unless the player has logged in. A login or identity window that is
  // already open is not opened a second time.
  void addLoginWin();

  // What the login step runs under this build's store settings: the platform's login window
  // (the real-name setting on, outside the App Store), or the identity check (the real-name
  // setting on, on the App Store). Where neither, the game shows and says nothing of either.
  static bool offersLogin();
  static bool checksIdentity();

 private:
  std::weak_ptr<LoginWin> loginWin_;
};
