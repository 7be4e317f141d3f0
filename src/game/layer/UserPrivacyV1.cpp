/*
 * Wires the privacy window's buttons and carries the answer onwards. onOK() records the consent,
 * hands over to UserManage and removes the window last, while onNO() only stacks the notice on
 * top, leaving this window to be answered again.
 */
#include "game/layer/UserPrivacyV1.h"

#include "framework/display/WorldManage.h"
#include "framework/mobile/MobileInterface.h"
#include "framework/mobile/SendURL.h"
#include "framework/openPlatform/OpenPlatformInterface.h"
#include "game/gameData/GameData.h"
#include "game/gameData/UserData.h"
#include "game/layer/TxtHelpWin.h"
#include "game/layer/UserManage.h"
#include "game/layer/UserPrivacyNO.h"
#include "game/layer/WindowsLayer.h"

UserPrivacyV1::UserPrivacyV1() : ViewBody(symbolName) {
  addBackGround(kBackgroundAlpha, 0);
  addHandler("onOK", [this] { onOK(); });
  addHandler("onNO", [this] { onNO(); });
  addHandler("onLook", [this] { onLook(); });
  addHandler("onTapLogin", [this] { onTapLogin(); });
  addMouseEvent();
  auto login = getBtn("onTapLogin");
  if (!login || UserManage::offersLogin()) return;
  login->visible = false;
  // Centres the remaining button: on a stage 480 wide, a button 120 wide gets x = 180.
  if (auto look = getBtn("onLook")) look->x = (WorldManage::state().stageWidth - look->width()) / 2;
}

void UserPrivacyV1::onOK() {
  if (cleanedUp()) return;
  // Keeps the window alive until the call ends, since removing it may release its last owner.
  auto self = shared_from_this();
  // Must come before addUsrPrivacyReady(), which reports the consent only if it finds this flag
  // set.
  userData().userPrivacy = true;
  gameData().onFlush();
  UserManage::instance().addUsrPrivacyReady();
  removeAllChild(true);
}

void UserPrivacyV1::onNO() { WindowsLayer::windowsRoot()->addChild(View::create<UserPrivacyNO>()); }

void UserPrivacyV1::onLook() {
  // Taken by reference, so the address chosen below stays in the platform state and later calls
  // skip the choice. The store is tested before the language.
  std::string& url = OpenPlatformInterface::state().userPrivacyURL;
  if (url.empty()) {
    if (MobileInterface::state().store == MobileInterface::XIAOMI_COM) {
      url = OpenPlatformInterface::state().xiaomiPrivacyURL;
    } else if (OpenPlatformInterface::state().language == 2) {
      url = OpenPlatformInterface::state().enPrivacyURL;
    }
  }
  if (url.empty()) {
    TxtHelpWin::open(1, TxtHelpWin::privacyHeading);
  } else {
    SendURL::openURL(url);
  }
}

void UserPrivacyV1::onTapLogin() {
  if (auto field = getTxt("txt2")) field->setText(pf::tr(userData().isTaptapLogin ? loggedInText : agreeFirstText));
}
