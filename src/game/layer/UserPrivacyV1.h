#pragma once

#include "game/layer/ViewBody.h"
#include "platform/assets/MessageCatalogue.h"

// The privacy window on "UserPrivacyUI", over a dark background of 0.5 that takes all pointer
// input. It stays until the player agrees: the refusal notice may open and close over it any
// number of times. Its login button shows only where the platform offers a login; elsewhere the
// policy's button stands alone in the middle of its row.
class UserPrivacyV1 : public ViewBody {
 public:
  static constexpr const char* symbolName = "UserPrivacyUI";
  static constexpr double kBackgroundAlpha = 0.5;
  static inline const std::string loggedInText = pf::N_("已登陆成功！");
  static inline const std::string agreeFirstText = pf::N_("请先同意用户隐私政策");

  UserPrivacyV1();

  // Records the consent (written to the device at once, so it survives a quit straight after),
  // runs the steps after consent, and removes the window.
  void onOK();
  // The refusal notice, on top of this window.
  void onNO();
  // The policy: in the browser when an address is known, otherwise in the help window.
  void onLook();
  void onTapLogin();
};
