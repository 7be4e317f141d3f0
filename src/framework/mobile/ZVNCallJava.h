#pragma once

#include <memory>
#include <string>

#include "framework/mobile/CallJava.h"
#include "framework/mobile/MobileAPICore.h"

// The launcher's native bridge. It turns the game's requests into calls of the extension:
//   "show_video_ad"   -> "data_manage" 3, "1"
//   "show_chaping"    -> "data_manage" 5, "1"
//   "user_privacy"    -> "data_manage" 7, "1"
//   "show_score_wall", "show_top" -> no call
// and forwards every status code of the extension (MobileAPICore::onStatus).
//
//   auto bridge = ZVNCallJava::make();   // registers in MobileInterface::state().myZVNCallJava
//   bridge->init();                      // opens the extension
class ZVNCallJava : public MobileAPICore {
 public:
  ZVNCallJava();

  // Makes the bridge and registers it in MobileInterface::state().myZVNCallJava, which owns it.
  static std::shared_ptr<ZVNCallJava> make();

  std::shared_ptr<CallJava> mySDK = std::make_shared<CallJava>();

  // Opens the extension and makes its "init" call with four placeholder texts and the debug
  // flag on; the native side gives them no meaning on the desktop.
  void init();

  void onAdEvents(const ProxyEvent& event) override;
  void callANE(const std::string& name, int id, const std::string& key) override;
};
