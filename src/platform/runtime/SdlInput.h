#pragma once

union SDL_Event;

namespace pf {

class Runtime;

// Turns SDL's window events into stage input and app notifications: mouse and touch into
// pointer events in stage coordinates, the wheel into wheel events there, text input and
// backspace into the focused field, the back, menu, help and quit keys and window state changes
// into AppEvents; F11 and Alt+Enter switch the window between fullscreen and its place on the
// desktop.
class SdlInput {
 public:
  explicit SdlInput(Runtime& runtime) : runtime_(runtime) {}
  // Handles every waiting SDL event. Text input is on only while an input field has the focus
  // (on a phone that is what shows the keyboard).
  void pumpAll();
  void handle(const SDL_Event& event);

 private:
  // A hand over objects that ask for one, the arrow elsewhere.
  void updateCursor();
  Runtime& runtime_;
};

}  // namespace pf
