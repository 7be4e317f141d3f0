#pragma once

#include <memory>
#include <string>

#include "platform/display/Clip.h"
#include "platform/display/DisplayObjectContainer.h"

// The loading screen shown while the start-up libraries load: the clip of a symbol from the
// game package, shown as drawn.
class LoadingV2 : public pf::DisplayObjectContainer {
 public:
  explicit LoadingV2(const std::string& symbol = "LoadingUI");
  std::shared_ptr<pf::Clip> myLoading;
  // Removes the clip and takes the screen out of its parent.
  void cleanup();
};
