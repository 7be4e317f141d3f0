/*
 * Drives a TweenService by hand: to() registers a tween with its length in seconds, step()
 * advances time in milliseconds, and the tests then read the target's properties and the callback
 * counts. Much of the concern is with tweens that end early, because another tween takes their
 * properties, a kill call stops them or their target is gone, and with which of these endings run
 * onComplete. Several completions call back into the service, so its list must withstand changes
 * in the middle of a step or a kill.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/FilledRect.h"
#include "platform/tween/TweenService.h"

namespace {

using pf::TweenSpec;

// With a linear ease the value follows the elapsed share of time, so the halfway figures below can
// be worked out by hand.
TweenSpec linear() {
  TweenSpec s;
  s.ease = pf::Ease::Linear;
  return s;
}

TEST(TweenServiceTest, MovesLinearlyAndCompletesOnceAfterTheLastStep) {
  pf::TweenService tw;
  auto obj = std::make_shared<pf::DisplayObject>();
  int updates = 0, completions = 0;
  TweenSpec s = linear();
  s.x = 100;
  s.alpha = 0;
  s.onUpdate = [&] { ++updates; };
  // The tween must be off the books before its completion runs, or a completion that asks about
  // its own target would get the wrong answer.
  s.onComplete = [&] { ++completions; EXPECT_FALSE(tw.isTweening(obj.get())); };
  tw.to(obj, 1, s);
  tw.step(250);
  // A quarter of the second has passed: x is 0 + 100 * 0.25 and alpha is 1 - 0.25.
  EXPECT_DOUBLE_EQ(obj->x, 25);
  EXPECT_DOUBLE_EQ(obj->alpha, 0.75);
  EXPECT_TRUE(tw.isTweening(obj.get()));
  // This brings the total to 1250 ms, past the end, so the values must stop exactly on the targets
  // rather than run beyond them.
  tw.step(1000);
  EXPECT_EQ(obj->x, 100);
  EXPECT_EQ(obj->alpha, 0);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(completions, 1);
  tw.step(100);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tw.size(), 0u);
}

TEST(TweenServiceTest, StartValuesAreReadAfterTheDelay) {
  pf::TweenService tw;
  auto obj = std::make_shared<pf::DisplayObject>();
  TweenSpec s = linear();
  s.x = 100;
  s.delay = 0.5;
  tw.to(obj, 1, s);
  tw.step(250);
  EXPECT_EQ(obj->x, 0);
  obj->x = 50;  // moved during the delay: the tween starts from here
  tw.step(500);  // 250 ms into the movement
  // Of 750 ms in all, 500 went to the delay, so x is 50 + (100 - 50) * 0.25. Had the start been
  // read in to(), it would be 25.
  EXPECT_DOUBLE_EQ(obj->x, 62.5);
}

TEST(TweenServiceTest, ZeroSecondTweenEndsOnTheNextStep) {
  pf::TweenService tw;
  auto obj = std::make_shared<pf::DisplayObject>();
  bool done = false;
  TweenSpec s;
  s.scaleX = 2;
  s.onComplete = [&] { done = true; };
  // Even with no length, to() leaves the target alone; the end value and the completion wait for a
  // step, and a step of 0 ms is enough.
  tw.to(obj, 0, s);
  EXPECT_EQ(obj->scaleX, 1);
  tw.step(0);
  EXPECT_EQ(obj->scaleX, 2);
  EXPECT_TRUE(done);
}

TEST(TweenServiceTest, NewTweenTakesOverOnlyTheSharedProperties) {
  pf::TweenService tw;
  auto obj = std::make_shared<pf::DisplayObject>();
  std::vector<std::string> done;
  TweenSpec fade = linear();
  fade.alpha = 0;
  fade.onComplete = [&] { done.push_back("fade"); };
  tw.to(obj, 1, fade);
  TweenSpec moveX = linear();
  moveX.x = 100;
  moveX.onComplete = [&] { done.push_back("moveX"); };
  tw.to(obj, 1, moveX);
  tw.step(500);
  EXPECT_DOUBLE_EQ(obj->alpha, 0.5);  // the fade keeps going
  EXPECT_DOUBLE_EQ(obj->x, 50);

  // The second x tween takes x from the first, which has nothing left and stops silently.
  TweenSpec moveX2 = linear();
  moveX2.x = 0;
  moveX2.onComplete = [&] { done.push_back("moveX2"); };
  tw.to(obj, 1, moveX2);
  // The two left are the fade and moveX2.
  EXPECT_EQ(tw.size(), 2u);
  tw.step(500);
  EXPECT_EQ(obj->alpha, 0);
  // moveX2 started from the 50 that moveX had reached, so half of its second brings x to 25, while
  // the fade finishes in this same step.
  EXPECT_DOUBLE_EQ(obj->x, 25);
  tw.step(500);
  EXPECT_EQ(obj->x, 0);
  EXPECT_EQ(done, (std::vector<std::string>{"fade", "moveX2"}));
}

TEST(TweenServiceTest, CurveTakesOverBothCoordinates) {
  pf::TweenService tw;
  auto obj = std::make_shared<pf::DisplayObject>();
  bool yDone = false;
  TweenSpec moveY = linear();
  moveY.y = 500;
  moveY.onComplete = [&] { yDone = true; };
  tw.to(obj, 1, moveY);
  TweenSpec curve = linear();
  // A path through points moves x and y together, so it takes y from moveY, whose only property
  // that was; moveY then ends without completing.
  curve.through = {{50, 50}};
  curve.x = 100;
  curve.y = 0;
  tw.to(obj, 1, curve);
  tw.step(1000);
  EXPECT_EQ(obj->y, 0);
  EXPECT_FALSE(yDone);
}

TEST(TweenServiceTest, KillTweensOfWithAndWithoutCompletion) {
  pf::TweenService tw;
  auto a = std::make_shared<pf::DisplayObject>();
  auto b = std::make_shared<pf::DisplayObject>();
  int aDone = 0, bDone = 0;
  TweenSpec sa = linear();
  sa.x = 100;
  sa.onComplete = [&] { ++aDone; };
  // The copy brings sa's completion along, so it is replaced to keep the two counts apart.
  TweenSpec sb = sa;
  sb.onComplete = [&] { ++bDone; };
  tw.to(a, 1, sa);
  tw.to(b, 1, sb);
  tw.step(500);

  tw.killTweensOf(a.get());
  EXPECT_DOUBLE_EQ(a->x, 50);  // stopped where it was
  EXPECT_FALSE(tw.isTweening(a.get()));
  EXPECT_TRUE(tw.isTweening(b.get()));

  // With the flag set, the tween jumps to its end value and completes before the call returns;
  // without it, as for a above, the target stays where it was.
  tw.killTweensOf(b.get(), true);
  EXPECT_EQ(b->x, 100);
  EXPECT_EQ(bDone, 1);
  tw.step(1000);
  EXPECT_DOUBLE_EQ(a->x, 50);
  EXPECT_EQ(aDone, 0);
  EXPECT_EQ(bDone, 1);
}

TEST(TweenServiceTest, KillWithCompletionEndsATweenStillInItsDelay) {
  pf::TweenService tw;
  auto obj = std::make_shared<pf::DisplayObject>();
  TweenSpec s = linear();
  s.alpha = 0.25;
  s.delay = 3;
  tw.to(obj, 1, s);
  // No step has run, so the tween is still waiting out its 3 seconds, yet the end value must be
  // applied.
  tw.killTweensOf(obj.get(), true);
  EXPECT_EQ(obj->alpha, 0.25);
}

TEST(TweenServiceTest, KillAllCompletesEverythingBeforeReturningAndKeepsTweensTheCompletionsStart) {
  pf::TweenService tw;
  std::vector<std::shared_ptr<pf::DisplayObject>> objs;
  int completions = 0;
  for (int i = 0; i < 3; ++i) {
    objs.push_back(std::make_shared<pf::DisplayObject>());
    TweenSpec s = linear();
    s.x = 10.0 * (i + 1);
    s.onComplete = [&, i] {
      ++completions;
      // Every tween is at its end before any completion runs.
      for (int j = 0; j < 3; ++j) EXPECT_EQ(objs[j]->x, 10.0 * (j + 1));
      if (i == 0) {
        TweenSpec next = linear();
        next.y = 40;
        // Started from within killAll, this tween belongs to the time after the kill: it must
        // neither be swept away nor be completed with the others.
        tw.to(objs[0], 1, next);
      }
    };
    tw.to(objs[i], 2, s);
  }
  tw.step(100);
  tw.killAll(true);
  EXPECT_EQ(completions, 3);
  EXPECT_TRUE(tw.isTweening(objs[0].get()));
  tw.step(1000);
  EXPECT_EQ(objs[0]->y, 40);

  tw.to(objs[1], 1, linear());
  tw.killAll();
  EXPECT_EQ(tw.size(), 0u);
  EXPECT_EQ(completions, 3);
}

TEST(TweenServiceTest, CompletionMayKillAndStartTweensDuringAStep) {
  pf::TweenService tw;
  auto a = std::make_shared<pf::DisplayObject>();
  auto b = std::make_shared<pf::DisplayObject>();
  bool bDone = false;
  TweenSpec sb = linear();
  sb.x = 100;
  sb.onComplete = [&] { bDone = true; };
  tw.to(b, 2, sb);
  TweenSpec sa = linear();
  sa.x = 1;
  // This completion removes another object's tween and adds one to its own target while step() is
  // still at work.
  sa.onComplete = [&] {
    tw.killTweensOf(b.get());
    TweenSpec again = linear();
    again.x = 2;
    tw.to(a, 1, again);
  };
  tw.to(a, 0.5, sa);
  tw.step(500);
  EXPECT_FALSE(tw.isTweening(b.get()));
  EXPECT_TRUE(tw.isTweening(a.get()));
  tw.step(1000);
  EXPECT_EQ(a->x, 2);
  EXPECT_FALSE(bDone);
}

// Two tweens end in the same step and the first one's completion stops the second: the second
// never completes, whichever way it was stopped.
TEST(TweenServiceTest, ATweenStoppedByAnotherCompletionInTheSameStepNeverCompletes) {
  // Each way of stopping has the same signature, so one loop body serves both; killAll has no use
  // for the object.
  const std::vector<std::pair<const char*, std::function<void(pf::TweenService&, pf::DisplayObject*)>>> stops = {
      {"killTweensOf", [](pf::TweenService& tw, pf::DisplayObject* b) { tw.killTweensOf(b); }},
      {"killAll", [](pf::TweenService& tw, pf::DisplayObject*) { tw.killAll(); }},
  };
  for (const auto& [name, stop] : stops) {
    SCOPED_TRACE(name);
    pf::TweenService tw;
    auto a = std::make_shared<pf::DisplayObject>();
    auto b = std::make_shared<pf::DisplayObject>();
    std::vector<std::string> done;
    TweenSpec sa = linear();
    sa.x = 10;
    // The init-capture gives the completion its own copy of the stop function in place of the
    // structured binding.
    sa.onComplete = [&, stop = stop] {
      done.push_back("a");
      stop(tw, b.get());
    };
    TweenSpec sb = linear();
    sb.x = 20;
    sb.onComplete = [&] { done.push_back("b"); };
    tw.to(a, 0.5, sa);
    tw.to(b, 0.5, sb);
    tw.step(500);
    // A second step shows that b's completion was dropped and not merely put off.
    tw.step(500);
    EXPECT_EQ(done, std::vector<std::string>{"a"});
    EXPECT_EQ(tw.size(), 0u);
  }
}

TEST(TweenServiceTest, DroppedTargetRunsNoCallbacks) {
  pf::TweenService tw;
  auto obj = std::make_shared<pf::DisplayObject>();
  int calls = 0;
  TweenSpec s = linear();
  s.x = 10;
  s.onUpdate = [&] { ++calls; };
  s.onComplete = [&] { ++calls; };
  tw.to(obj, 1, s);
  tw.to(obj, 1, TweenSpec{.alpha = 0, .onComplete = [&] { ++calls; }});
  tw.step(100);
  // The one call is the first tween's onUpdate; the fade has only a completion, which is not due
  // yet.
  EXPECT_EQ(calls, 1);
  // The tweens must not keep their target alive: once the last outside reference goes, they no
  // longer count, and not even a completing killAll runs their callbacks.
  obj.reset();
  EXPECT_EQ(tw.size(), 0u);
  tw.step(2000);
  tw.killAll(true);
  EXPECT_EQ(calls, 1);
}

TEST(TweenServiceTest, CurvePassesThroughItsPointAndEndsAtTheTarget) {
  pf::TweenService tw;
  auto obj = std::make_shared<pf::DisplayObject>();
  TweenSpec s = linear();
  s.through = {{100, -80}};
  s.x = 200;
  s.y = 0;
  tw.to(obj, 1, s);
  // With equal legs the point is reached halfway.
  double nearest = 1e9;
  // A hundred steps of 10 ms make up the whole second. Both legs are hypot(100, 80) long, so the
  // fiftieth step should land on the point itself.
  for (int i = 0; i < 100; ++i) {
    tw.step(10);
    nearest = std::min(nearest, std::hypot(obj->x - 100, obj->y + 80));
    EXPECT_LT(obj->y, 1e-9);  // above the straight line all the way
  }
  EXPECT_LT(nearest, 1e-9);
  EXPECT_EQ(obj->x, 200);
  EXPECT_EQ(obj->y, 0);
}

TEST(TweenServiceTest, ScaleAroundCentreKeepsTheCentreOfTheBoundsInPlace) {
  pf::TweenService tw;
  auto box = std::make_shared<pf::FilledRect>(80, 40, 0xFF0000);
  box->x = 100;
  box->y = 200;
  box->rotation = 30;
  // Maps the middle of the local bounds through the object's own matrix, which gives the centre in
  // the parent's coordinates whatever the rotation and scale.
  auto centre = [&] {
    pf::Rect b = box->localBounds();
    return box->localMatrix().apply({b.x + b.w / 2, b.y + b.h / 2});
  };
  pf::Point before = centre();
  TweenSpec s;
  s.scaleX = 2;
  s.scaleY = 0.5;
  s.scaleAroundCenter = true;
  // BackOut carries the scale past its target and back, so the centre must hold for overshooting
  // values too.
  s.ease = pf::Ease::BackOut;
  tw.to(box, 1, s);
  for (int i = 0; i < 5; ++i) {
    tw.step(250);
    pf::Point now = centre();
    EXPECT_NEAR(now.x, before.x, 1e-9);
    EXPECT_NEAR(now.y, before.y, 1e-9);
  }
  EXPECT_EQ(box->scaleX, 2);
  EXPECT_EQ(box->scaleY, 0.5);
}

TEST(TweenServiceTest, GlowAndColourMatrixAreAddedWhenMissingAndEndAtTheValues) {
  pf::TweenService tw;
  auto obj = std::make_shared<pf::DisplayObject>();
  TweenSpec s = linear();
  s.glow = pf::GlowValues{0xFF0000, 1, 5, 5, 10};
  s.colorMatrix = pf::ColorMatrixFilter::tint(0x0000FF, 0.5);
  tw.to(obj, 1, s);
  tw.step(500);
  // The target began without filters; the tween appends the glow first and the matrix second, and
  // the casts below rely on that order.
  ASSERT_EQ(obj->filters.size(), 2u);
  auto glow = std::dynamic_pointer_cast<pf::GlowFilter>(obj->filters[0]);
  auto matrix = std::dynamic_pointer_cast<pf::ColorMatrixFilter>(obj->filters[1]);
  ASSERT_TRUE(glow && matrix);
  // Halfway from an invisible white glow: each channel on its own.
  EXPECT_EQ(glow->color, 0xFF8080u);
  EXPECT_DOUBLE_EQ(glow->alpha, 0.5);
  // The first entry goes from 1 to 0.5, and the blue offset from 0 to 255 * 0.5, so both are
  // halfway here.
  EXPECT_DOUBLE_EQ(matrix->m[0], 0.75);
  EXPECT_DOUBLE_EQ(matrix->m[14], 255 * 0.25);
  std::uint64_t rev = obj->revision();
  tw.step(500);
  // The filters change in place, so the object's revision has to rise for the change to be
  // noticed.
  EXPECT_GT(obj->revision(), rev);
  EXPECT_EQ(glow->color, 0xFF0000u);
  EXPECT_EQ(glow->alpha, 1);
  EXPECT_EQ(glow->blurX, 5);
  EXPECT_EQ(glow->strength, 10);
  EXPECT_EQ(matrix->m, pf::ColorMatrixFilter::tint(0x0000FF, 0.5));

  // Back to neutral on the same filters, which stay on the target.
  TweenSpec off;
  off.glow = pf::GlowValues{0xFFFFFF, 0, 0, 0, 3};
  off.colorMatrix = pf::ColorMatrixFilter::identity();
  tw.to(obj, 0, off);
  tw.step(0);
  ASSERT_EQ(obj->filters.size(), 2u);
  // These pointers were taken before the second tween, so they show that the existing filters were
  // changed and not replaced.
  EXPECT_EQ(glow->alpha, 0);
  EXPECT_TRUE(matrix->isIdentity());
}

}  // namespace
