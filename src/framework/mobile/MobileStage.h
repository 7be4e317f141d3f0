#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"

// The launcher's side of the display: the stage and the game root it loaded.
class MobileStage {
 public:
  struct State {
    std::weak_ptr<pf::Stage> myStage;
    std::shared_ptr<pf::DisplayObject> myDisplayObject;
  };
  // Forgotten by every framework reset.
  static State& state();
};
