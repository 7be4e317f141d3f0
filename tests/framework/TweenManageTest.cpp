/*
 * Runs tweens and glow effects on bare display containers, moving the runtime's clock by hand and
 * then reading the properties. The cases overlap two effects on one target and check which of them
 * survives. Each advance is chosen against the tween's length: a short one stops in mid-run, a
 * long one passes the end of whatever could still be running.
 */
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "framework/effect/TweenManage.h"
#include "platform/display/DisplayObjectContainer.h"

namespace {

using Tweens = FrameworkTest;

// An argument left empty keeps that property out of the tween: props({}, 0) only fades, props(100)
// only moves x.
pf::TweenSpec props(std::optional<double> x, std::optional<double> alpha = {}) {
  pf::TweenSpec s;
  s.x = x;
  s.alpha = alpha;
  return s;
}

TEST_F(Tweens, TweenToStopsTheTargetsOtherTweensAddTweenDoesNot) {
  auto card = std::make_shared<pf::DisplayObjectContainer>();
  auto& tm = TweenManage::instance();

  tm.addTween(card, 1, props({}, 0));
  pf::Runtime::get().advance(500);
  // Read halfway through the one-second fade, before tweenTo stops it, so that any further fading
  // would show.
  double alphaMid = card->alpha;
  TweenManage::tweenTo(card, 1, props(100));
  pf::Runtime::get().advance(1500);
  EXPECT_DOUBLE_EQ(card->alpha, alphaMid);  // stopped where it was
  EXPECT_DOUBLE_EQ(card->x, 100);

  // The stopped fade left alpha partway, so it is put back to give the next fade its full range.
  card->alpha = 1;
  tm.addTween(card, 1, props({}, 0));
  tm.addTween(card, 1, props(50));
  pf::Runtime::get().advance(1500);
  EXPECT_DOUBLE_EQ(card->alpha, 0);
  EXPECT_DOUBLE_EQ(card->x, 50);
}

TEST_F(Tweens, NewTweenOfTheSamePropertyTakesOverWithoutTheOldCompletion) {
  auto bar = std::make_shared<pf::DisplayObjectContainer>();
  int first = 0, second = 0;
  pf::TweenSpec a;
  a.scaleX = 0.5;
  TweenManage::instance().addTween(bar, 1, a, [&] { ++first; });
  pf::Runtime::get().advance(300);
  pf::TweenSpec b;
  b.scaleX = 0.8;
  TweenManage::instance().addTween(bar, 1, b, [&] { ++second; });
  // The first tween would have ended 700 ms into this step, so a count of zero means its
  // completion was dropped and not merely late.
  pf::Runtime::get().advance(1500);
  EXPECT_DOUBLE_EQ(bar->scaleX, 0.8);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(Tweens, CallbacksOfThePropertiesWinAndEffectOneIsCircularOut) {
  auto a = std::make_shared<pf::DisplayObjectContainer>();
  auto b = std::make_shared<pf::DisplayObjectContainer>();
  int own = 0, given = 0;
  pf::TweenSpec spec = props(100);
  spec.onComplete = [&] { ++own; };
  TweenManage::tweenTo(a, 1, spec, [&] { ++given; });
  TweenManage::tweenTo(b, 1, props(100), {}, {}, 1);
  // Both targets cover the same distance in the same time, so a quarter of the way in only the
  // easing can set them apart.
  pf::Runtime::get().advance(250);
  EXPECT_GT(b->x, a->x);  // circular out runs ahead of the default ease early on
  pf::Runtime::get().advance(1000);
  EXPECT_EQ(own, 1);
  EXPECT_EQ(given, 0);
}

TEST_F(Tweens, GlowOnThenOffAtOnceLeavesAnInvisibleGlow) {
  auto card = std::make_shared<pf::DisplayObjectContainer>();
  auto& tm = TweenManage::instance();
  tm.addMB(card, 0xFF0000);
  ASSERT_EQ(card->filters.size(), 1u);
  auto glow = std::dynamic_pointer_cast<pf::GlowFilter>(card->filters[0]);
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->color, 0xFF0000u);
  EXPECT_EQ(glow->alpha, 1);
  EXPECT_EQ(glow->blurX, 5);
  EXPECT_EQ(glow->strength, 10);

  // A length of 0 turns the glow off at once; without that argument it fades over half a second.
  tm.backColorInit1(card, 0);
  pf::Runtime::get().advance(50);
  // Cleared first, so the old pointer cannot satisfy the check below. The search goes by type
  // because a colour matrix filter may share the list.
  glow = nullptr;
  for (auto& f : card->filters) {
    if (auto g = std::dynamic_pointer_cast<pf::GlowFilter>(f)) glow = g;
    if (auto m = std::dynamic_pointer_cast<pf::ColorMatrixFilter>(f)) {
      EXPECT_TRUE(m->isIdentity());
    }
  }
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->alpha, 0);
  EXPECT_EQ(glow->color, 0xFFFFFFu);
  EXPECT_EQ(glow->blurX, 0);
  EXPECT_EQ(glow->strength, 3);
}

TEST_F(Tweens, GlowTurnedOnDuringItsFadeOffStaysOn) {
  auto card = std::make_shared<pf::DisplayObjectContainer>();
  auto& tm = TweenManage::instance();
  tm.addMB(card, 0xFF0000);
  tm.backColorInit1(card);  // fading off over 0.5 s
  pf::Runtime::get().advance(100);
  tm.addMB(card, 0xFF0000);
  // Runs well past the 400 ms the fade had left. A fade still running would have pulled the new
  // glow's alpha down to 0.
  pf::Runtime::get().advance(1000);
  auto glow = std::dynamic_pointer_cast<pf::GlowFilter>(card->filters[0]);
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->alpha, 1);
}

}  // namespace
