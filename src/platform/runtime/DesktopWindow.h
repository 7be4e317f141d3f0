#pragma once

#include <filesystem>
#include <vector>

#include "platform/runtime/WindowPlacement.h"

struct SDL_Window;

namespace pf {

// The program's window on a desktop: its smallest size, its icon, fullscreen on and off (at
// the desktop's own resolution, the stage letterboxed as at any window size) and where it sits.
// The window is made hidden, so that it can be put in place before it is first seen.
class DesktopWindow {
 public:
  // The smallest window at which the 480 × 960 stage can still be played.
  static constexpr int kMinWidth = 240;
  static constexpr int kMinHeight = 480;

  explicit DesktopWindow(SDL_Window* window);

  // Shows the picture of `png` as the window's icon. False when it cannot be read.
  bool setIcon(const std::filesystem::path& png);
  void show();

  bool fullscreen() const;
  void setFullscreen(bool on);
  void toggleFullscreen() { setFullscreen(!fullscreen()); }
  // F11, and Alt with Enter, switch fullscreen on and off (SDL key code and modifiers).
  static bool isFullscreenKey(int sdlKeycode, int sdlKeymod);

  // Where the window sits now; while fullscreen, where it will go back to.
  WindowPlacement placement() const;
  // Puts the window at `p`, fitted to the screens there are now.
  void place(const WindowPlacement& p);
  // The usable areas of the screens there are now, the main screen first.
  static std::vector<WindowPlacement::Area> screens();

 private:
  WindowPlacement windowedNow() const;
  void frame(int& left, int& top) const;  // the desktop's frame round the window, as far as known
  void moveFrameTo(int x, int y);

  SDL_Window* window_;
  WindowPlacement windowed_;  // where it was put, or where it sat before it went fullscreen
};

}  // namespace pf
