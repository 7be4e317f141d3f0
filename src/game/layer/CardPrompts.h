#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/gameData/Purchase.h"

class YesNoInfo;

// What the card table asks of the window layer of its screen: the buy prompts of its three
// purchases, its short messages, the settings window and the level-complete window. It keeps
// the buy prompts it opened, so that the end of the level can close them without acting.
class CardPrompts {
 public:
  // The buy prompt of `purchase`, titled `title`.
  void askToBuy(const std::string& title, Purchase purchase);
  // Closes the open buy prompts; nothing of them acts or is paid.
  void closeAll();
  static void showMessage(const std::string& text);
  static void openSettings();
  static void openResult();

 private:
  std::vector<std::weak_ptr<YesNoInfo>> prompts_;
};
