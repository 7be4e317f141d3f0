/*
 * Taps and hovers over real button symbols on the runtime's stage and checks the handler calls,
 * sounds, frames and tweens that follow. A view registers handlers by button name, and
 * addMouseEvent() hooks its button bar, so a pointer event finds the handler through the name of
 * the clip it hits. The mouse effect settings live in a shared state(), where the fixture puts its
 * own sound recorder. Hooks end when the clip leaves the stage or the view is cleaned up.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/display/ViewContainer.h"
#include "framework/effect/MouseEffectUtils.h"

namespace {

// A screen built on "ButtonsUI": its bar `btn` holds "onPlay" (at 50, 60, 100 × 40) and
// "onNothing" (at 200, 60), and only onPlay is a handler.
class MenuView : public ViewContainer {
 public:
  MenuView() : ViewContainer("ButtonsUI") {
    addHandler("onPlay", [this] { ++plays; });
    addMouseEvent();
  }
  int plays = 0;
};

class Buttons : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    loadTestSymbols();
    // Records sounds instead of playing them. The function sits in shared state and captures this
    // fixture, so it may be called only while the fixture lives.
    MouseEffectUtils::state().playSound = [this](const std::string& name, bool isSymbol) {
      sounds.emplace_back(name, isSymbol);
    };
  }
  std::shared_ptr<MenuView> showMenu() {
    auto menu = View::create<MenuView>();
    stage().addChild(menu->body());
    return menu;
  }
  static pf::Stage& stage() { return pf::Runtime::get().stage(); }
  static void tap(pf::Point down, pf::Point up) {
    stage().pointerDown(down);
    stage().pointerUp(up);
  }
  static int frameOf(const std::shared_ptr<pf::Clip>& clip) { return clip->currentFrame(); }
  std::vector<std::pair<std::string, bool>> sounds;
};

TEST_F(Buttons, PressCallsTheHandlerOfTheButtonsNameWithLookAndSound) {
  auto menu = showMenu();
  auto play = menu->getBtn("onPlay");
  auto nothing = menu->getBtn("onNothing");
  EXPECT_EQ(frameOf(play), 1);

  // (60, 70) lies inside onPlay, which covers x 50..150 and y 60..100.
  tap({60, 70}, {60, 70});
  EXPECT_EQ(menu->plays, 1);
  EXPECT_EQ(frameOf(play), 2);
  EXPECT_EQ(sounds, (std::vector<std::pair<std::string, bool>>{{"button1", true}}));

  // No handler of that name: nothing is called, yet the sound plays and the look moves.
  tap({210, 70}, {210, 70});
  EXPECT_EQ(menu->plays, 1);
  EXPECT_EQ(sounds.size(), 2u);
  EXPECT_EQ(frameOf(play), 1);
  EXPECT_EQ(frameOf(nothing), 2);

  // Leaving the pressed button keeps its pressed look.
  stage().pointerMove({210, 70});
  stage().pointerMove({400, 400});
  EXPECT_EQ(frameOf(nothing), 2);
}

TEST_F(Buttons, ButtonsWithASoundOfTheirOwnPlayItInstead) {
  auto menu = showMenu();
  // An entry under the button's name replaces the default button1. The recorded flag is false
  // here: this sound is not a symbol.
  menu->myMouseEffectUtils->buttonNameNoSoundList["onPlay"] = "win";
  tap({60, 70}, {60, 70});
  EXPECT_EQ(sounds, (std::vector<std::pair<std::string, bool>>{{"win", false}}));
  menu->myMouseEffectUtils->buttonSound = false;
  // With buttonSound off the default sound is silent too, so the count stays at the one from
  // before.
  tap({210, 70}, {210, 70});
  EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(Buttons, HoverGrowsAndShiftsTheButtonAndHoverOutReturnsIt) {
  MouseEffectUtils::state().buttonMoveEffectType = 2;
  auto menu = showMenu();
  auto play = menu->getBtn("onPlay");
  stage().pointerMove({60, 70});
  EXPECT_EQ(frameOf(play), 2);
  // Runs the clock long enough for the tween to end, so the final values can be compared exactly.
  pf::Runtime::get().advance(600);
  EXPECT_NEAR(play->scaleX, 1.04, 1e-9);
  EXPECT_NEAR(play->scaleY, 1.04, 1e-9);
  // Both axes move by the same 3 units, although the button is 100 wide and 40 high.
  EXPECT_NEAR(play->x, 47, 1e-9);
  EXPECT_NEAR(play->y, 57, 1e-9);
  // The stored box is the resting one, not the grown one; hovering out needs it to return to
  // exactly 50 and 60.
  auto box = menu->myMouseEffectUtils->buttonDictionary.at("onPlay");
  EXPECT_EQ(box.x, 50);
  EXPECT_EQ(box.width, 100);

  stage().pointerMove({400, 400});
  pf::Runtime::get().advance(600);
  EXPECT_NEAR(play->scaleX, 1, 1e-9);
  EXPECT_NEAR(play->x, 50, 1e-9);
  EXPECT_NEAR(play->y, 60, 1e-9);
  EXPECT_EQ(frameOf(play), 1);
}

TEST_F(Buttons, HoverWithEffectTypeOneOnlyScales) {
  // The effect type is left unset here: scaling without a shift is what a button does by default.
  auto menu = showMenu();
  auto play = menu->getBtn("onPlay");
  stage().pointerMove({60, 70});
  pf::Runtime::get().advance(600);
  EXPECT_NEAR(play->scaleX, 1.04, 1e-9);
  EXPECT_EQ(play->x, 50);
}

TEST_F(Buttons, TapTargetIgnoresAVerticalDrag) {
  auto card = View::create<ViewContainer>("CardUI");
  stage().addChild(card->body());
  std::vector<std::string> taps;
  card->addSpriteButtonClick(card->body(), [&](const std::string& name) { taps.push_back(name); });
  struct Case {
    pf::Point down, up;
    bool counts;
  };
  // Only the vertical distance matters, in whole units: 10 to 11 is a drag, while 10.2 and 10.9
  // are both cut to 10 and count as a tap. Moving 10 units sideways still counts.
  for (const Case& c : {Case{{10, 10}, {10, 11}, false}, Case{{10, 10}, {20, 10}, true},
                        Case{{10, 10.2}, {10, 10.9}, true}, Case{{10, 10}, {10, 10}, true}}) {
    taps.clear();
    tap(c.down, c.up);
    EXPECT_EQ(taps.size(), c.counts ? 1u : 0u) << c.down.y << " -> " << c.up.y;
  }
  EXPECT_EQ(taps, (std::vector<std::string>{"face"}));
  EXPECT_TRUE(sounds.empty());
}

TEST_F(Buttons, HookedClipThatLeftTheStageStaysDeaf) {
  auto menu = showMenu();
  stage().removeChild(menu->body().get());
  // Coming back does not restore the hooks that were dropped on leaving; the view would have to
  // call addMouseEvent() again.
  stage().addChild(menu->body());
  tap({60, 70}, {60, 70});
  EXPECT_EQ(menu->plays, 0);
  EXPECT_TRUE(sounds.empty());
  EXPECT_FALSE(menu->myMouseEffectUtils->hooked());
}

TEST_F(Buttons, ReplacedHookStaysWiredAndCleanupUnhooksAll) {
  auto menu = showMenu();
  auto first = menu->myMouseEffectUtils;
  // Hooks one more button through a new effect object. The old object is no longer the view's
  // current one but still serves onPlay.
  menu->addMouseEvent(menu->getBtn("onNothing"));
  EXPECT_NE(menu->myMouseEffectUtils, first);
  tap({60, 70}, {60, 70});
  EXPECT_EQ(menu->plays, 1);

  auto play = menu->getBtn("onPlay");
  // Taken before cleanup, so that a click can still be sent to the bar by hand afterwards.
  auto bar = menu->btnButton();
  menu->cleanup();
  // Cleanup has to reach replaced effect objects as well, not just the current one.
  EXPECT_FALSE(first->hooked());
  // The button bar is off the display; its clicks reach nobody.
  pf::DisplayEvent click{pf::DisplayEventType::Click, {60, 70}, play.get(), bar.get()};
  bar->dispatch(click);
  EXPECT_EQ(menu->plays, 1);
}

}  // namespace
