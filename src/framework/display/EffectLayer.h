#pragma once

#include "framework/display/ViewContainer.h"

// The empty layer above the play screen's windows, for effects.
class EffectLayer : public ViewContainer {
 public:
  EffectLayer() = default;
};
