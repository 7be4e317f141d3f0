#pragma once

#include <algorithm>
#include <cstddef>

#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"
#include "platform/display/SceneDigest.h"

namespace pf {

// Where a drawing pass has come in the digest it draws from: the objects begun and the marks
// passed. A pass draws what lies between two marks of the plan (the part above the copy of the
// picture below the first change, or the part that goes into that copy), within one area; the
// cursor tells the renderer what to draw, and lets it pass over a subtree that lies wholly
// outside. Without a plan, everything is drawn.
class PlanCursor {
 public:
  static constexpr std::size_t kAll = static_cast<std::size_t>(-1);

  // Begins a pass over marks `from` (included) to `to` (excluded) of `plan`, the digest of
  // the very stage being drawn, in its stage-space `area` (null: anywhere).
  void start(const SceneDigest* plan, std::size_t from, std::size_t to, const Rect* area) {
    plan_ = plan;
    from_ = from;
    to_ = to;
    area_ = plan ? area : nullptr;
    entry_ = 0;
    pos_ = 0;
  }
  void stop() {
    plan_ = nullptr;
    area_ = nullptr;
  }

  // What comes now is drawn.
  bool drawsHere() const { return pos_ >= from_ && pos_ < to_; }
  // Everything the pass draws is drawn.
  bool done() const { return pos_ >= to_; }

  // Passes over the subtree that begins here when it lies wholly outside the part being drawn.
  bool passOver() {
    if (!plan_) return false;
    // The plan was made from this very tree, so it lists this object; its subtree ends at `end`.
    const SceneDigest::Entry& e = plan_->entries()[entry_];
    if (e.end >= from_ && pos_ < to_ && (!area_ || e.all.intersects(*area_))) return false;
    jumpPast(e.end);
    return true;
  }
  // Passes over the subtree of an object that would be drawn but is clipped away.
  void passOver(const DisplayObject& o, double parentAlpha) {
    if (!o.visible || parentAlpha * std::min(1.0, o.alpha) <= 0 || !plan_) return;
    jumpPast(plan_->entries()[entry_].end);
  }

  // Begins the next object: its entry in the plan, or null without one.
  const SceneDigest::Entry* enter() { return plan_ ? &plan_->entries()[entry_++] : nullptr; }
  // Whether a drawing that covers `r` (in stage space) lies in the area.
  bool inArea(const Rect& r) const { return !area_ || r.intersects(*area_); }
  // A mark is passed: an object's drawing ended, or the video plane's, or the stage's tree's.
  void mark() { ++pos_; }

 private:
  void jumpPast(std::size_t end) {
    entry_ += end + 1 - pos_;
    pos_ = end + 1;
  }
  const SceneDigest* plan_ = nullptr;
  std::size_t from_ = 0, to_ = kAll;
  const Rect* area_ = nullptr;
  std::size_t entry_ = 0;  // objects begun in this pass
  std::size_t pos_ = 0;    // marks passed in this pass
};

}  // namespace pf
