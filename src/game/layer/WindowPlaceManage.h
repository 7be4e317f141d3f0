#pragma once

class LocalStoreManage;

// The desktop window's place (position, size, fullscreen) in the save store, under a key of its
// own, so that the game opens where the player left it. Runs without a window (headless) leave
// the saved place as it is.
class WindowPlaceManage {
 public:
  static constexpr const char* windowKey = "WINDOW";

  // Puts the window back at its saved place, on a screen that is still there, and hands the
  // store the window's live place for every later write.
  static void init(LocalStoreManage& store);
};
