#include "platform/display/SceneDigest.h"

#include <algorithm>

#include "platform/display/Digest.h"
#include "platform/display/Stage.h"

namespace pf {

namespace {

constexpr std::uint64_t kEnd = 0xE0D;
constexpr std::uint64_t kNothing = 0x404;

// The same rule as the renderer's: an object is drawn when visible and its alpha, multiplied
// down the chain, is above zero.
bool drawn(const DisplayObject& o, double parentAlpha, double& alpha) {
  if (!o.visible) return false;
  alpha = parentAlpha * std::min(1.0, o.alpha);
  return alpha > 0;
}

bool glows(const DisplayObject& o) {
  return std::any_of(o.filters.begin(), o.filters.end(), [](const auto& f) {
    auto* g = dynamic_cast<const GlowFilter*>(f.get());
    return g && g->alpha > 0 && g->strength > 0;
  });
}

void feedOwn(const DisplayObject& o, Digest& d) {
  d.add(o.x).add(o.y).add(o.rotation).add(o.scaleX).add(o.scaleY).add(o.alpha).add(o.revision());
  d.add(static_cast<std::uint64_t>(o.filters.size()));
  for (const auto& f : o.filters)
    if (f) f->digest(d);
  o.digestContent(d);
}

}  // namespace

void SceneDigest::walk(const DisplayObject& o, double parentAlpha, Digest& running, bool record) {
  double alpha = 0;
  if (!drawn(o, parentAlpha, alpha)) return;
  std::size_t entry = ends_.size();
  if (record) ends_.push_back(0);
  feedOwn(o, running);
  if (glows(o)) running.add(subtree(o));
  if (o.isContainer())
    for (const auto& c : static_cast<const DisplayObjectContainer&>(o).children()) walk(*c, alpha, running, record);
  running.add(kEnd);
  if (!record) return;
  ends_[entry] = static_cast<std::uint32_t>(marks_.size());
  marks_.push_back(running.value());
}

std::uint64_t SceneDigest::subtree(const DisplayObject& o) {
  Digest d;
  feedOwn(o, d);
  SceneDigest unused;
  if (o.isContainer())
    for (const auto& c : static_cast<const DisplayObjectContainer&>(o).children()) unused.walk(*c, 1, d, false);
  return d.value();
}

void SceneDigest::compute(const Stage& stage, std::uint64_t placement) {
  marks_.clear();
  ends_.clear();
  Digest running(placement);
  const VideoPlane& vp = stage.videoPlane();
  if (vp.visible && vp.frame) {
    running.add(vp.frame->id()).add(vp.frame->version());
    running.add(vp.viewport.x).add(vp.viewport.y).add(vp.viewport.w).add(vp.viewport.h);
  } else {
    running.add(kNothing);
  }
  marks_.push_back(running.value());
  // The stage's own placement is the stage space itself: only its alpha, filters and clip count.
  if (stage.visible && stage.alpha > 0) {
    running.add(stage.alpha).add(stage.revision());
    for (const auto& f : stage.filters)
      if (f) f->digest(running);
    stage.digestContent(running);
    double alpha = std::min(1.0, stage.alpha);
    for (const auto& c : stage.children()) walk(*c, alpha, running, true);
  } else {
    running.add(kNothing);
  }
  marks_.push_back(running.value());
  walk(stage.overlay(), 1, running, true);
}

std::size_t SceneDigest::sharedMarks(const SceneDigest& other) const {
  auto [a, b] = std::mismatch(marks_.begin(), marks_.end(), other.marks_.begin(), other.marks_.end());
  return static_cast<std::size_t>(a - marks_.begin());
}

}  // namespace pf
