/*
 * Fades a black rectangle in and out by chaining two tweens: the completion of the first starts
 * the second, whose completion removes the rectangle and then calls done. The callbacks hold the
 * rectangle weakly, so they do not keep it alive by themselves.
 */
#include "framework/display/ScreenTransition.h"

#include "framework/FrameworkReset.h"
#include "framework/ResetValue.h"
#include "framework/display/WorldManage.h"
#include "framework/effect/TweenManage.h"
#include "platform/display/FilledRect.h"
#include "platform/runtime/Runtime.h"

ScreenTransition::State& ScreenTransition::state() {
  static ResetValue<State> s(FrameworkReset::list());
  return s.get();
}

ScreenTransition& ScreenTransition::instance() {
  static ScreenTransition transition;
  return transition;
}

void ScreenTransition::addBackGroundAlpha(std::function<void()> done) {
  std::shared_ptr<pf::DisplayObjectContainer> top = state().root.lock();
  if (!top) top = pf::Runtime::get().stagePtr();
  const WorldManage::State& world = WorldManage::state();
  auto rect = std::make_shared<pf::FilledRect>(world.stageWidth, world.stageHeight, 0x000000);
  rect->mouseEnabled = false;
  rect->alpha = 0;
  top->addChild(rect);

  std::weak_ptr<pf::FilledRect> weak = rect;
  pf::TweenSpec in;
  in.alpha = 1;
  TweenManage::tweenTo(rect, kInSeconds, std::move(in), [weak, done = std::move(done)] {
    auto r = weak.lock();
    // If the rectangle has been destroyed by now, the chain ends here and done is not called.
    if (!r) return;
    pf::TweenSpec out;
    out.alpha = 0;
    TweenManage::tweenTo(r, kOutSeconds, std::move(out), [weak, done] {
      // The local pointer keeps the rectangle alive while its parent lets go of it.
      if (auto gone = weak.lock(); gone && gone->parent()) gone->parent()->removeChild(gone.get());
      if (done) done();
    });
  });
}
