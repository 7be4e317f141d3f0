#pragma once

#include <memory>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Geometry.h"
#include "platform/time/Connection.h"

// The drag controller of a scrolling list: the content follows the pointer while pressed and,
// on release, glides on by the last movement (a fling) and settles within its limits.
//
// The fling numbers: while pressed, each pointer move measures bPoint.y = aPoint.y − content
// y, and every fourth move takes a new sample aPoint.y; each frame bPoint.y shrinks to a sixth
// (a pause before the release kills the fling). At the release bPoint.y is multiplied by
// (10 − moves since the last sample) and the content is tweened by that much over 0.5 s,
// never below the top; on every step of that tween a content that ran past an end is sent
// back to it over 0.5 s, and a content shorter than its viewport back to the top.
//
// Built with make() so it can hand guarded callbacks to the display tree and the tween
// service; cleanup() (idempotent) drops every listener, the frame callback and the tweens.
class DragRectangle : public std::enable_shared_from_this<DragRectangle> {
 public:
  static constexpr double kSettleSeconds = 0.5;
  static constexpr int kSampleMoves = 3;
  static constexpr double kFlingDecay = 1.2;
  static constexpr double kFlingScale = 10;

  // xyType 2: vertical list (x stays); 1: rows side by side (y stays).
  static std::shared_ptr<DragRectangle> make(const std::shared_ptr<pf::DisplayObjectContainer>& mc, int xyType = 2);
  ~DragRectangle();
  DragRectangle(const DragRectangle&) = delete;
  DragRectangle& operator=(const DragRectangle&) = delete;

  std::weak_ptr<pf::DisplayObjectContainer> mc;
  int xyType = 2;
  // Bounds of free dragging: effectively unlimited along the list.
  pf::Rect rect;
  // Scroll limits: rectMax.y is the lowest allowed y (≤ 0 when the content fills the viewport).
  pf::Rect rectMax;
  pf::Point maskPoint{0, 400};
  pf::Point initPoint, aPoint, bPoint;
  int moveTime = 0;
  double endY = 0;

  bool dragging() const { return dragging_; }
  // Moves the content by `delta` along the list at once, within its scroll limits (the mouse
  // wheel); a drag or a glide under way stops.
  void scrollBy(double delta);
  // Stops following the pointer and every tween of the content.
  void stop();
  void cleanup();

 private:
  DragRectangle() = default;
  void hook();
  void onPress(const pf::Point& stagePoint);
  void onMove(const pf::Point& stagePoint);
  void onFrame();
  void onRelease();
  void settleStep();
  void settleTo(double y);
  double along(const pf::Point& p) const { return xyType == 2 ? p.y : p.x; }
  double contentPos() const;
  void setContentPos(double v);
  void unhookStage();

  bool dragging_ = false;
  bool cleaned_ = false;
  pf::Connection frame_;  // the frame callback, while a drag lasts
  bool tweened_ = false;  // a settling tween may be running on the content
  pf::Point pressLocal_;  // pointer at the press, in the content's parent space
  pf::ListenerId pressId_ = 0;
  pf::ListenerId removedId_ = 0;
  pf::ListenerId moveId_ = 0;
  pf::ListenerId releaseId_ = 0;
  std::weak_ptr<pf::DisplayObject> stage_;
};
