#pragma once

#include <any>
#include <memory>
#include <string>

#include "game/layer/ViewBody.h"

// One row of a scrolling list, built on its clip; `layer1` lies above the clip's artwork.
class ItemCore : public ViewBody {
 public:
  explicit ItemCore(const std::string& className = "");

  int id = 0;  // index in its list, from 0
  std::shared_ptr<ViewBody> layer1;

  // Fills the row from one data record.
  virtual void setItemData(const std::any& data) { (void)data; }
};
