#pragma once

class View;

// Placement on the logical stage (WorldManage's stage size).
class ScreenPosition {
 public:
  static ScreenPosition& instance();
  // x = (stage width - view width) / 2, y = (stage height - view height) / 2.
  void setToScreenCenter(View& view);
};
