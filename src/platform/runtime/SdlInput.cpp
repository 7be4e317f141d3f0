#include "platform/runtime/SdlInput.h"

#include <SDL.h>

#include "platform/app/AppEvents.h"
#include "platform/audio/AudioEngine.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/DesktopWindow.h"
#include "platform/runtime/Runtime.h"

namespace pf {

void SdlInput::pumpAll() {
  bool wantText = runtime_.stage().focus() != nullptr;
  // SDL is called only when the wanted state differs from the present one. The focus is read
  // before the events are handled, so a focus change they cause takes effect here on the next
  // call.
  if (wantText != static_cast<bool>(SDL_IsTextInputActive())) wantText ? SDL_StartTextInput() : SDL_StopTextInput();
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
}

void SdlInput::updateCursor() {
  Stage& stage = runtime_.stage();
  bool hand = false;
  // Climbs from the object hit towards the root and stops at the first that asks for a hand, so a
  // plain child inside such an object shows it too. Hitting nothing leaves the arrow.
  for (const DisplayObject* o = stage.hitTest(stage.pointer()); o && !hand; o = o->parent()) hand = o->handCursor;
  static SDL_Cursor* arrowCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  static SDL_Cursor* handCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  SDL_Cursor* want = hand ? handCursor : arrowCursor;
  // A system cursor that could not be created is null, and the present cursor then stays.
  if (want && SDL_GetCursor() != want) SDL_SetCursor(want);
}

void SdlInput::handle(const SDL_Event& event) {
  Stage& stage = runtime_.stage();
  Renderer* renderer = runtime_.renderer();
  auto toStage = [&](int wx, int wy) {
    return renderer ? renderer->windowToStage(wx, wy) : Point{double(wx), double(wy)};
  };
  switch (event.type) {
    // A touch screen's fingers arrive as the mouse events SDL makes from them (marked with
    // SDL_TOUCH_MOUSEID), so one path serves both; only a real mouse hovers.
    case SDL_MOUSEMOTION:
      stage.hoverEnabled = event.motion.which != SDL_TOUCH_MOUSEID;
      stage.pointerMove(toStage(event.motion.x, event.motion.y));
      if (stage.hoverEnabled && runtime_.hasWindow()) updateCursor();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) break;
      stage.hoverEnabled = event.button.which != SDL_TOUCH_MOUSEID;
      stage.pointerMove(toStage(event.button.x, event.button.y));
      stage.pointerDown(toStage(event.button.x, event.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) break;
      stage.pointerUp(toStage(event.button.x, event.button.y));
      break;
    case SDL_MOUSEWHEEL: {
      // SDL counts notches away from the player; the stage counts them towards, as a list moves on.
      const int away = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      if (away != 0) stage.pointerWheel(stage.pointer(), -away);
      break;
    }
    case SDL_TEXTINPUT:
      stage.textInput(event.text.text);
      break;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_BACKSPACE) {
        stage.backspace();
      } else if (DesktopWindow::isFullscreenKey(event.key.keysym.sym, event.key.keysym.mod)) {
        if (!event.key.repeat && runtime_.window()) runtime_.window()->toggleFullscreen();
      } else if (auto app = appEventForKey(event.key.keysym.sym, event.key.keysym.mod); app && !event.key.repeat) {
        runtime_.app().post(*app);
        // Ctrl+Q leaves like the window's close button.
        if (*app == AppEvent::Quit) runtime_.quit();
      }
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: runtime_.app().post(AppEvent::Home); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: runtime_.app().post(AppEvent::Deactivate); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: runtime_.app().post(AppEvent::Activate); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (renderer) renderer->onWindowResized();
          break;
        // The window lost its pixels (it was covered or hidden): they are drawn again.
        case SDL_WINDOWEVENT_EXPOSED:
          if (renderer) renderer->invalidate();
          break;
        default: break;
      }
      break;
    // The accelerated renderer lost what its textures held (the GL context went), or the
    // textures themselves.
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      if (renderer) renderer->texturesLost();
      break;
    case SDL_AUDIODEVICEREMOVED:
      if (!event.adevice.iscapture && runtime_.audio_) runtime_.audio_->deviceRemoved();
      break;
    case SDL_QUIT:
      runtime_.app().post(AppEvent::Quit);
      runtime_.quit();
      break;
    default:
      break;
  }
}

}  // namespace pf
