#include "platform/runtime/DesktopWindow.h"

#include <SDL.h>
#include <SDL_image.h>

namespace pf {

DesktopWindow::DesktopWindow(SDL_Window* window) : window_(window) {
  // SDL also makes a window that is smaller than this as large.
  SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
  windowed_ = windowedNow();
}

bool DesktopWindow::setIcon(const std::filesystem::path& png) {
  SDL_Surface* icon = IMG_Load(png.c_str());
  if (!icon) return false;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
  return true;
}

void DesktopWindow::show() { SDL_ShowWindow(window_); }

bool DesktopWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void DesktopWindow::setFullscreen(bool on) {
  if (on == fullscreen()) return;
  if (on) {
    windowed_ = windowedNow();
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_SetWindowFullscreen(window_, 0);
  // Not every desktop gives the window back its old size and place by itself.
  SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
  moveFrameTo(windowed_.x, windowed_.y);
}

// SDL places a window's inside and takes off the frame it knows of (none before the window was
// first shown), and the desktop then puts the frame's corner at that point: so the inside goes
// the frame's width further, and the frame lands where it was asked to, shown or not.
void DesktopWindow::frame(int& left, int& top) const {
  int bottom = 0, right = 0;
  left = top = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) left = top = 0;
}

void DesktopWindow::moveFrameTo(int x, int y) {
  int left, top;
  frame(left, top);
  SDL_SetWindowPosition(window_, x + left, y + top);
}

bool DesktopWindow::isFullscreenKey(int sdlKeycode, int sdlKeymod) {
  if (sdlKeycode == SDLK_F11) return true;
  return (sdlKeycode == SDLK_RETURN || sdlKeycode == SDLK_KP_ENTER) && (sdlKeymod & KMOD_ALT) != 0;
}

WindowPlacement DesktopWindow::windowedNow() const {
  WindowPlacement p;
  int left, top;
  frame(left, top);
  SDL_GetWindowPosition(window_, &p.x, &p.y);
  p.x -= left;
  p.y -= top;
  SDL_GetWindowSize(window_, &p.width, &p.height);
  return p;
}

WindowPlacement DesktopWindow::placement() const {
  const bool full = fullscreen();
  WindowPlacement p = full ? windowed_ : windowedNow();
  p.fullscreen = full;
  return p;
}

void DesktopWindow::place(const WindowPlacement& p) {
  const WindowPlacement fitted = p.fittedTo(screens(), kMinWidth, kMinHeight);
  setFullscreen(false);
  SDL_SetWindowSize(window_, fitted.width, fitted.height);
  moveFrameTo(fitted.x, fitted.y);
  windowed_ = fitted;
  windowed_.fullscreen = false;
  // Fullscreen on the screen the window was put on.
  if (fitted.fullscreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

std::vector<WindowPlacement::Area> DesktopWindow::screens() {
  std::vector<WindowPlacement::Area> areas;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0) areas.push_back({r.x, r.y, r.w, r.h});
  }
  return areas;
}

}  // namespace pf
