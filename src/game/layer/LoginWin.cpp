/*
 * Requests a platform login and, when the bus reports it finished, flags it in the user record,
 * flushes and closes.
 */
#include "game/layer/LoginWin.h"

#include "framework/mobile/AdDispatchEvent.h"
#include "game/gameData/GameData.h"
#include "game/gameData/UserData.h"

LoginWin::LoginWin() : ViewBody(symbolName) {
  addBackGround(kBackgroundAlpha, 0);
  addHandler("onTapLogin", [this] { onTapLogin(); });
  addMouseEvent();
  addEventListener(ON_LOGIN_FINISH);
}

void LoginWin::onTapLogin() { AdDispatchEvent::addTaptapLogin(); }

void LoginWin::onEvnet(const std::string& type) {
  if (type != ON_LOGIN_FINISH || cleanedUp()) return;
  // Keeps the window alive until this method returns, even if its removal drops the last other
  // reference.
  auto self = shared_from_this();
  userData().isTaptapLogin = 1;
  gameData().onFlush();
  removeAllChild(true);
}
