#pragma once

#include <any>
#include <string>

#include "game/layer/ItemCore.h"

// One line of the help's list, as tall as its text, with a gap below it.
class HelpLine : public ItemCore {
 public:
  static constexpr const char* symbolName = "HelpLineUI";
  static constexpr double kGap = 12;

  HelpLine();

  // The line's text (a std::string).
  void setItemData(const std::any& data) override;
};
