#pragma once

class View;

// Button tools.
class ButtonClip {
 public:
  static ButtonClip& instance();
  // Tints the view fully white over 0.2 s and switches pointer input off for it and its children.
  void disable(View& view);
};
