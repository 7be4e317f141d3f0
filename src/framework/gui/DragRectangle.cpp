/*
 * Scrolls a content clip by pointer drag, fling and direct steps along the axis chosen by xyType.
 * A press records the start and adds move and release listeners on the stage plus a frame
 * callback; the release drops them and starts a glide whose updates enforce the scroll limits.
 * rect bounds the drag itself, while rectMax bounds where the content may rest. The callbacks hold
 * weak pointers, so they do not keep the controller alive.
 */
#include "framework/gui/DragRectangle.h"

#include <algorithm>

#include "framework/core/EventCore.h"
#include "framework/effect/TweenManage.h"
#include "framework/manager/EnterFrameManage.h"
#include "platform/display/Stage.h"

std::shared_ptr<DragRectangle> DragRectangle::make(const std::shared_ptr<pf::DisplayObjectContainer>& mc, int xyType) {
  std::shared_ptr<DragRectangle> drag(new DragRectangle());
  drag->mc = mc;
  drag->xyType = xyType;
  // Free dragging along the list: a band far longer than any list, the other axis fixed.
  if (xyType == 2) {
    // The zero width pins x to its present value, while y may run from -1000000 to 9000000.
    drag->rect = {mc ? mc->x : 0, -1000000, 0, 10000000};
  } else {
    drag->rect = {-1000000, mc ? mc->y : 0, 10000000, 0};
  }
  // The listeners need weak_from_this(), which is empty until a shared_ptr owns the object, so
  // this cannot move into the constructor.
  drag->hook();
  return drag;
}

// Without a cleanup the listeners still go (they are guarded anyway); tweens are left to the
// tween service, which drops them with their target.
DragRectangle::~DragRectangle() {
  tweened_ = false;
  cleanup();
}

void DragRectangle::hook() {
  auto content = mc.lock();
  if (!content) return;
  std::weak_ptr<DragRectangle> weak = weak_from_this();
  pressId_ = content->addListener(pf::DisplayEventType::Press, [weak](pf::DisplayEvent& e) {
    if (auto self = weak.lock()) self->onPress(e.stage);
  });
  // Leaving the stage only stops the motion; the press listener stays, so the list can be dragged
  // again once it is back.
  removedId_ = content->addListener(pf::DisplayEventType::RemovedFromStage, [weak](pf::DisplayEvent&) {
    if (auto self = weak.lock()) self->stop();
  });
}

double DragRectangle::contentPos() const {
  auto content = mc.lock();
  if (!content) return 0;
  return xyType == 2 ? content->y : content->x;
}

void DragRectangle::setContentPos(double v) {
  auto content = mc.lock();
  if (!content) return;
  if (xyType == 2) {
    content->y = std::clamp(v, rect.y, rect.bottom());
  } else {
    content->x = std::clamp(v, rect.x, rect.right());
  }
  content->touch();
}

void DragRectangle::onPress(const pf::Point& stagePoint) {
  auto content = mc.lock();
  if (cleaned_ || !content) return;
  auto* stage = content->stage();
  if (!stage) return;
  initPoint = {content->x, content->y};
  // The pointer is measured in the parent's space because the content's own space moves with the
  // drag.
  pressLocal_ = content->parent() ? content->parent()->globalToLocal(stagePoint) : stagePoint;
  (xyType == 2 ? aPoint.y : aPoint.x) = contentPos();
  moveTime = 0;
  // A press catches a list that is still gliding; otherwise the tween would go on moving it
  // against the pointer.
  if (tweened_) TweenManage::stopTweensOf(content.get());
  dragging_ = true;

  // A press with no release before it would otherwise leave the earlier stage listeners behind.
  unhookStage();
  stage_ = stage->weak_from_this();
  std::weak_ptr<DragRectangle> weak = weak_from_this();
  moveId_ = stage->addListener(pf::DisplayEventType::Move, [weak](pf::DisplayEvent& e) {
    if (auto self = weak.lock()) self->onMove(e.stage);
  });
  releaseId_ = stage->addListener(pf::DisplayEventType::Release, [weak](pf::DisplayEvent&) {
    if (auto self = weak.lock()) self->onRelease();
  });
  frame_ = EnterFrameManage::connect([weak] {
    if (auto self = weak.lock()) self->onFrame();
  });
}

void DragRectangle::onMove(const pf::Point& stagePoint) {
  auto content = mc.lock();
  if (!dragging_ || !content) return;
  pf::Point local = content->parent() ? content->parent()->globalToLocal(stagePoint) : stagePoint;
  const double start = xyType == 2 ? initPoint.y : initPoint.x;
  // Measured from the press, not from the last move, so no error builds up: start -100, press at
  // 300, pointer at 260 gives -140.
  setContentPos(start + along(local) - along(pressLocal_));
  double& a = xyType == 2 ? aPoint.y : aPoint.x;
  double& b = xyType == 2 ? bPoint.y : bPoint.x;
  // Positive when the content has moved up or left: a sample at -100 and a position of -140 give
  // 40.
  b = a - contentPos();
  ++moveTime;
  if (moveTime > kSampleMoves) {
    a = contentPos();
    moveTime = 0;
  }
}

void DragRectangle::onFrame() {
  if (!dragging_) return;
  double& b = xyType == 2 ? bPoint.y : bPoint.x;
  // Each frame removes b / 1.2, so 12 becomes 2.
  b += (0 - b) / kFlingDecay;
}

void DragRectangle::onRelease() {
  auto content = mc.lock();
  if (!dragging_ || !content) return;
  dragging_ = false;
  unhookStage();
  frame_.disconnect();

  double& b = xyType == 2 ? bPoint.y : bPoint.x;
  // moveTime is 0 to 3 here, so the factor is 10 to 7. With b at 6 and two moves since the sample,
  // the throw is 48, and content at -140 heads for -188.
  b *= (kFlingScale - moveTime);
  // Only the top end is capped here; settleStep() handles the far end while the glide runs.
  endY = std::min(0.0, contentPos() - b);
  pf::TweenSpec spec;
  (xyType == 2 ? spec.y : spec.x) = endY;
  std::weak_ptr<DragRectangle> weak = weak_from_this();
  spec.onUpdate = [weak] {
    if (auto self = weak.lock()) self->settleStep();
  };
  tweened_ = true;
  TweenManage::tweenTo(content, kSettleSeconds, std::move(spec));
  b = 0;
  // Sent for horizontal lists too, after the glide has been started.
  EventCore::instance().sendEvent("drag_y");
}

void DragRectangle::settleStep() {
  const double lowest = xyType == 2 ? rectMax.y : rectMax.x;
  const double pos = contentPos();
  if (lowest > 0) {
    settleTo(0);  // content shorter than its viewport: always back to the top
  } else if (pos < lowest) {
    settleTo(lowest);
  } else if (pos > 0) {
    settleTo(0);
  }
}

void DragRectangle::settleTo(double v) {
  auto content = mc.lock();
  if (!content) return;
  pf::TweenSpec spec;
  (xyType == 2 ? spec.y : spec.x) = v;
  // Replaces the glide that called settleStep(). The new tween has no onUpdate, so the limits are
  // not checked again and it runs to its end.
  TweenManage::tweenTo(content, kSettleSeconds, std::move(spec));
}

void DragRectangle::scrollBy(double delta) {
  if (cleaned_ || mc.expired()) return;
  stop();
  // Capping at 0 keeps the lower bound from exceeding the upper one, as std::clamp requires;
  // content shorter than its viewport therefore goes to 0.
  const double lowest = std::min(0.0, xyType == 2 ? rectMax.y : rectMax.x);
  setContentPos(std::clamp(contentPos() + delta, lowest, 0.0));
}

void DragRectangle::unhookStage() {
  if (auto stage = stage_.lock()) {
    if (moveId_) stage->removeListener(moveId_);
    if (releaseId_) stage->removeListener(releaseId_);
  }
  moveId_ = releaseId_ = 0;
  stage_.reset();
}

void DragRectangle::stop() {
  dragging_ = false;
  unhookStage();
  frame_.disconnect();
  if (tweened_) {
    // Only tweens following a release are stopped; when none was started, tweens put on the
    // content by others are left alone.
    tweened_ = false;
    if (auto content = mc.lock()) TweenManage::stopTweensOf(content.get());
  }
}

void DragRectangle::cleanup() {
  if (cleaned_) return;
  // This flag also makes onPress() and scrollBy() do nothing from now on.
  cleaned_ = true;
  stop();
  if (auto content = mc.lock()) {
    if (pressId_) content->removeListener(pressId_);
    if (removedId_) content->removeListener(removedId_);
  }
  pressId_ = removedId_ = 0;
}
