#pragma once

#include <any>
#include <memory>

#include "game/layer/ItemCore.h"

class ChengjiuParameter;

// One row of the achievements list: the achievement's text (number, name, progress, reward)
// and its collect button, shown only while the achievement is finished and not yet collected.
class ChengjiuItem : public ItemCore {
 public:
  static constexpr const char* symbolName = "CJItemUI";

  ChengjiuItem();

  std::shared_ptr<ChengjiuParameter> myData;

  // Binds the row to an achievement record (a std::shared_ptr<ChengjiuParameter>), refreshes
  // its progress from the player's counters and shows it.
  void setItemData(const std::any& data) override;
  // Shows the record's text and the collect button when there is something to collect.
  void onStatus();
  // The collect button: pays a finished achievement and shows the row again. Only this row
  // changes; the rest of the list stays as it was built.
  void onGet();
};
