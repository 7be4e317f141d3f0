/*
 * A notice over a half-dark background whose single button removes it.
 */
#include "game/layer/UserPrivacyNO.h"

UserPrivacyNO::UserPrivacyNO() : ViewBody(symbolName) {
  addBackGround(kBackgroundAlpha, 0);
  addHandler("onOK", [this] { onOK(); });
  addMouseEvent();
}

void UserPrivacyNO::onOK() {
  if (cleanedUp()) return;
  // Keeps the object alive until the removal has returned.
  auto self = shared_from_this();
  removeAllChild(true);
}
