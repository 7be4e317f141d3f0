#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"

class View;

// Button tools.
class ButtonClip {
 public:
  static ButtonClip& instance();
  // Tints the view (or only `tinted`, a part of it) fully white over 0.2 s and switches pointer
  // input off for the view and its children.
  void disable(View& view, const std::shared_ptr<pf::DisplayObject>& tinted = nullptr);
};
