#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"

// The launcher's side of the display: the stage and the game root it loaded.
class MobileStage {
 public:
  static inline std::weak_ptr<pf::Stage> myStage;
  static inline std::shared_ptr<pf::DisplayObject> myDisplayObject;
  static void reset() {
    myStage.reset();
    myDisplayObject.reset();
  }
};
