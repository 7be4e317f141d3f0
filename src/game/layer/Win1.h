#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/layer/ItemCore.h"
#include "game/layer/UICore3.h"

// A list window on a clip holding optionally `btn` (its buttons) and `maskMc` (where the list is
// shown and how large its viewport is; hidden).
class Win1 : public UICore3 {
 public:
  explicit Win1(const std::string& className = "Win1UI");

  // Replaces the list by a new one of these rows.
  void setItemDataListX(const std::vector<std::shared_ptr<ItemCore>>& rows, int xyType = 2);
};
