/*
 * Decides what stands between the player and the game: the privacy window while no consent is
 * recorded, otherwise the steps after consent. Both init() and the privacy window's OK end in
 * addUsrPrivacyReady(), which leads on to addLoginWin().
 */
#include "game/layer/UserManage.h"

#include "framework/mobile/AdDispatchEvent.h"
#include "framework/mobile/MobileInterface.h"
#include "framework/mobile/PlatformAttribute.h"
#include "game/gameData/GameReset.h"
#include "game/gameData/UserData.h"
#include "game/layer/IDCardLoginWin.h"
#include "game/layer/LoginWin.h"
#include "game/layer/UserPrivacyV1.h"
#include "game/layer/WindowsLayer.h"

namespace {
GameSingleton<UserManage>& slot() {
  static GameSingleton<UserManage> s;
  return s;
}
}  // namespace

UserManage& UserManage::instance() { return slot().get(); }
std::shared_ptr<UserManage> UserManage::instancePtr() { return slot().shared(); }

void UserManage::init() {
  if (!userData().userPrivacy) {
    addUserPrivacy();
    return;
  }
  addUsrPrivacyReady();
}

void UserManage::addUserPrivacy() { WindowsLayer::windowsRoot()->addChild(View::create<UserPrivacyV1>()); }

void UserManage::addUsrPrivacyReady() {
  // The platform hears of consent only once it is recorded; the login step below depends on the
  // real-name setting alone.
  if (userData().userPrivacy) AdDispatchEvent::onUserPrivacy();
  if (PlatformAttribute::state().isRealName) addLoginWin();
}

bool UserManage::offersLogin() {
  return PlatformAttribute::state().isRealName && MobileInterface::state().store != MobileInterface::APP_STORE;
}

bool UserManage::checksIdentity() {
  return PlatformAttribute::state().isRealName && MobileInterface::state().store == MobileInterface::APP_STORE;
}

void UserManage::addLoginWin() {
  // Set, this flag skips both routes, the identity check as well as the login window.
  if (userData().isTaptapLogin) return;
  if (checksIdentity()) {
    IDCardLoginWin::open();
    return;
  }
  // The weak pointer keeps no closed window alive: one that has expired or been cleaned up counts
  // as closed, and a new window is built.
  if (auto open = loginWin_.lock(); open && !open->cleanedUp()) return;
  auto win = View::create<LoginWin>();
  if (MobileInterface::state().store == MobileInterface::TAP_TAP && PlatformAttribute::state().isRealName) {
    if (auto button = win->getBtn("onTapLogin")) button->visible = true;
  }
  WindowsLayer::windowsRoot()->addChild(win);
  loginWin_ = win;
}
