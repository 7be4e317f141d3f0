#pragma once

#include <string>

// The labels of the game's messages.
class LC {
 public:
  static inline const std::string gold = "金币";
  // The price line of the purchase window: "消耗金币".
  static std::string useGold() { return "消耗" + gold; }
};
