#pragma once

#include "game/layer/ViewBody.h"

// The refusal notice on "UserPrivacyNoUI", over the privacy window: its button closes it, so
// the privacy window is answered again.
class UserPrivacyNO : public ViewBody {
 public:
  static constexpr const char* symbolName = "UserPrivacyNoUI";
  static constexpr double kBackgroundAlpha = 0.5;

  UserPrivacyNO();
  void onOK();
  // The notice's one button only returns to the privacy window, so the back key may too.
  void onBackKey() override { onOK(); }
};
