#pragma once

#include <memory>
#include <string>

#include "game/layer/DragWinCore.h"
#include "game/layer/WinCore.h"

// A sliding list window: two empty sub-layers above the clip's artwork, the scrolling list
// going into layer1. Its back message ("onBack", also the back key) closes it and then sends
// "ui_back" on the bus.
class UICore3 : public WinCore {
 public:
  explicit UICore3(const std::string& className);

  void onBack();
  void onBackKey() override { onBack(); }

  std::shared_ptr<ViewBody> layer1;
  std::shared_ptr<ViewBody> layer2;
  std::shared_ptr<DragWinCore> myList;
};
