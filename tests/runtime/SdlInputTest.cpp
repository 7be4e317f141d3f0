/*
 * Feeds hand-made SDL events to the input adapter and checks what reaches the rest of the runtime:
 * pointer events on the stage, edits in the focused text field, app notifications, and the
 * rebuilding of textures after a graphics reset. No real window input is needed, since `handle`
 * takes one event at a time. The helpers build events, and the fixture's `notifications` runs a
 * list of them and returns what the app heard. Runtime state is shared, so each test starts and
 * ends with a reset.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/app/AppEvents.h"
#include "platform/display/Bitmap.h"
#include "platform/display/FilledRect.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SdlInput.h"

namespace {

using pf::AppEvent;
using pf::Runtime;

// `which` tells a real mouse from a finger: SDL marks mouse events it makes from touches with
// SDL_TOUCH_MOUSEID. SDL_Event is a union, so `type` must agree with the member filled in.
SDL_Event button(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// The modifiers stay zero, so a test that needs Ctrl sets `keysym.mod` on the result.
SDL_Event key(SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

SDL_Event window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override { Runtime::reset(); }
  void TearDown() override { Runtime::reset(); }
  // The app notifications that a run of events produced, in order.
  std::vector<AppEvent> notifications(const std::vector<SDL_Event>& events) {
    Runtime& rt = Runtime::get();
    std::vector<AppEvent> heard;
    // Only the events listed here are recorded; a new AppEvent has to be added to this list before
    // a test can see it.
    for (auto ev : {AppEvent::Back, AppEvent::Menu, AppEvent::Home, AppEvent::Activate, AppEvent::Deactivate,
                    AppEvent::Quit, AppEvent::Help})
      rt.app().on(ev, [&heard, ev] { heard.push_back(ev); });
    pf::SdlInput input(rt);
    for (const auto& e : events) input.handle(e);
    // Pumped once, after the last event and before returning, so that notifications still queued
    // are delivered into `heard`.
    rt.app().pump();
    return heard;
  }
};

TEST_F(SdlInputTest, MouseAndTouchBecomeStagePointerEvents) {
  Runtime& rt = Runtime::get();
  auto box = std::make_shared<pf::FilledRect>(100, 100, 0);
  // The box covers 50 to 150 both ways: 60,60 and 70,70 fall inside it and make a click, while
  // 300,300 is outside.
  box->x = 50;
  box->y = 50;
  rt.stage().addChild(box);
  int clicks = 0;
  box->addListener(pf::DisplayEventType::Click, [&](pf::DisplayEvent&) { ++clicks; });
  pf::SdlInput input(rt);
  input.handle(button(SDL_MOUSEBUTTONDOWN, 60, 60));
  input.handle(button(SDL_MOUSEBUTTONUP, 70, 70));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(rt.stage().hoverEnabled);
  input.handle(button(SDL_MOUSEBUTTONDOWN, 60, 60, SDL_TOUCH_MOUSEID));
  input.handle(button(SDL_MOUSEBUTTONUP, 300, 300, SDL_TOUCH_MOUSEID));  // released elsewhere: no click
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(rt.stage().hoverEnabled);  // fingers do not hover
  // The left button is up by now, so a pointer that is down could only come from this right-button
  // press, which has to be ignored.
  auto right = button(SDL_MOUSEBUTTONDOWN, 60, 60);
  right.button.button = SDL_BUTTON_RIGHT;
  input.handle(right);
  EXPECT_FALSE(rt.stage().pointerIsDown());
}

// Two backspaces, the second a key repeat, take "b" and then "a" off "好ab". Repeats count here,
// unlike the repeated Escape in the next test.
TEST_F(SdlInputTest, TextAndBackspaceEditTheFocusedField) {
  Runtime& rt = Runtime::get();
  auto field = std::make_shared<pf::TextField>();
  field->input = true;
  rt.stage().addChild(field);
  rt.stage().setFocus(field.get());
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // SDL holds the text as UTF-8 in a fixed array inside the event, hence the bounded copy.
  SDL_strlcpy(text.text.text, "好ab", sizeof text.text.text);
  pf::SdlInput input(rt);
  input.handle(text);
  input.handle(key(SDLK_BACKSPACE));
  input.handle(key(SDLK_BACKSPACE, true));  // a held key repeats
  EXPECT_EQ(field->text(), "好");
}

TEST_F(SdlInputTest, KeysAndWindowChangesBecomeAppNotifications) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Ten events give eight notifications: the repeated Escape and the plain "a" yield none. Escape
  // and the Android back key both mean Back, and minimizing the window means Home.
  auto heard = notifications({key(SDLK_ESCAPE), key(SDLK_ESCAPE, true), key(SDLK_AC_BACK), key(SDLK_F1),
                              key(SDLK_MENU), key(SDLK_a), window(SDL_WINDOWEVENT_MINIMIZED),
                              window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_GAINED), quit});
  EXPECT_EQ(heard, (std::vector<AppEvent>{AppEvent::Back, AppEvent::Back, AppEvent::Help, AppEvent::Menu,
                                          AppEvent::Home, AppEvent::Deactivate, AppEvent::Activate, AppEvent::Quit}));
  EXPECT_TRUE(Runtime::get().quitRequested());
}

TEST_F(SdlInputTest, CtrlQLeavesLikeTheWindowsCloseButton) {
  auto ctrlQ = key(SDLK_q);
  ctrlQ.key.keysym.mod = KMOD_LCTRL;
  // The plain "q" comes first and must stay silent, so the single Quit is due to the Ctrl
  // modifier.
  EXPECT_EQ(notifications({key(SDLK_q), ctrlQ}), std::vector<AppEvent>{AppEvent::Quit});
  EXPECT_TRUE(Runtime::get().quitRequested());
}

// A lost GL context leaves the renderer's textures empty, or gone: each is made again (a
// picture that let its pixels go reads its file afresh) and the next frame is drawn whole,
// though the scene did not change.
TEST_F(SdlInputTest, ALostRenderTargetOrDeviceRebuildsEveryTextureAndDrawsTheWholeFrame) {
  for (Uint32 type : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
    SCOPED_TRACE(type);
    // SetUp runs once per test, not once per pass, so the second event type needs its own reset to
    // start with a new renderer and fresh texture counts.
    Runtime::reset();
    Runtime& rt = Runtime::get();
    auto card = std::make_shared<pf::Bitmap>(pf::Image::load(PAIRFALL_SOURCE_DIR "/assets/image/card/1.png"));
    card->x = 100;
    card->y = 100;
    rt.stage().addChild(card);
    auto label = std::make_shared<pf::TextField>();
    label->setBox(200, 40);
    label->setText("Gold 100");
    label->y = 300;
    rt.stage().addChild(label);
    pf::Renderer& renderer = *rt.renderer();
    ASSERT_TRUE(renderer.renderChanges(rt.stage()));
    // The first draw has no earlier frame to build on, so its draw count is that of a whole frame.
    const int whole = renderer.lastDraws();
    const std::uint64_t made = renderer.textures().created();
    const std::uint32_t cardPixel = renderer.pixel(140, 155);
    // Guards the comparison below: if the card had not been drawn, two blank pixels would match
    // and prove nothing.
    ASSERT_NE(cardPixel, 0u);
    // With the scene unchanged there is nothing to draw, so the redraw after the event can only
    // come from the event.
    ASSERT_FALSE(renderer.renderChanges(rt.stage()));

    SDL_Event lost{};
    lost.type = type;
    pf::SdlInput(rt).handle(lost);
    ASSERT_TRUE(renderer.renderChanges(rt.stage()));
    EXPECT_EQ(renderer.lastDraws(), whole);
    // `created()` is a running total, so making each texture once more doubles it: 3 would become
    // 6. A smaller number means that some texture was kept.
    EXPECT_EQ(renderer.textures().created(), 2 * made);
    EXPECT_EQ(renderer.pixel(140, 155), cardPixel);
    // The rebuild happens once; after it an unchanged scene is skipped again.
    EXPECT_FALSE(renderer.renderChanges(rt.stage()));
  }
}

}  // namespace
