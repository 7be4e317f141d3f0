#include "platform/display/SceneDigest.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "platform/display/Digest.h"
#include "platform/display/Stage.h"

namespace pf {

namespace {

constexpr std::uint64_t kEnd = 0xE0D;
constexpr std::uint64_t kNothing = 0x404;
constexpr std::uint64_t kOverlay = 0x0E1;
constexpr Rect kStageArea{0, 0, Stage::kWidth, Stage::kHeight};
// Smoothed pictures bleed into the pixels around them.
constexpr double kBleed = 2;
// More separate areas than this are drawn as the one area around them all.
constexpr std::size_t kMaxAreas = 6;

// The same rule as the renderer's: an object is drawn when visible and its alpha, multiplied
// down the chain, is above zero.
bool drawn(const DisplayObject& o, double parentAlpha, double& alpha) {
  if (!o.visible) return false;
  alpha = parentAlpha * std::min(1.0, o.alpha);
  return alpha > 0;
}

// The widest blur of the object's visible glows, or nothing.
std::optional<double> glowBlur(const DisplayObject& o) {
  std::optional<double> blur;
  for (const auto& f : o.filters) {
    auto* g = dynamic_cast<const GlowFilter*>(f.get());
    if (g && g->alpha > 0 && g->strength > 0) blur = std::max(blur.value_or(0), std::max(g->blurX, g->blurY));
  }
  return blur;
}

void feedOwn(const DisplayObject& o, Digest& d) {
  d.add(o.x).add(o.y).add(o.rotation).add(o.scaleX).add(o.scaleY).add(o.alpha).add(o.revision());
  d.add(static_cast<std::uint64_t>(o.filters.size()));
  for (const auto& f : o.filters)
    if (f) f->digest(d);
  o.digestContent(d);
}

Rect clipped(const Rect& r, const std::optional<Rect>& clip) { return clip ? r.intersection(*clip) : r; }

Rect grown(const Rect& r, double by) {
  if (r.empty()) return r;
  return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

}  // namespace

struct SceneDigest::Walk {
  Matrix m;                  // the parent's stage matrix
  std::uint64_t state = 0;   // the parent's chained state
  std::optional<Rect> clip;  // where the parent's drawing may land, in stage space
  bool record = true;
};

void SceneDigest::walk(const DisplayObject& o, double parentAlpha, Digest& running, Walk& w) {
  double alpha = 0;
  if (!drawn(o, parentAlpha, alpha)) return;
  Digest own;
  feedOwn(o, own);
  const std::optional<double> blur = glowBlur(o);
  if (blur) own.add(subtree(o));
  running.add(own.value());

  const bool box = o.isContainer();
  const auto* container = box ? static_cast<const DisplayObjectContainer*>(&o) : nullptr;
  if (!w.record) {
    if (box)
      for (const auto& c : container->children()) walk(*c, alpha, running, w);
    running.add(kEnd);
    return;
  }

  const std::size_t index = entries_.size();
  entries_.push_back({o.id(), Digest(w.state).add(own.value()).value()});
  Walk inner{w.m * o.localMatrix(), entries_[index].state, w.clip, true};
  if (container && container->clipRect) inner.clip = clipped(inner.m.transformRect(*container->clipRect), w.clip);
  Rect own_ = box ? Rect{} : clipped(inner.m.transformRect(o.drawingBounds()), w.clip);
  Rect all = own_;
  if (box)
    for (const auto& c : container->children()) {
      const std::size_t child = entries_.size();
      walk(*c, alpha, running, inner);
      if (child < entries_.size()) all = all.united(entries_[child].all);
    }
  if (blur) {
    // The glow spreads around the whole drawing by its blur, in the object's scale.
    const Matrix& m = inner.m;
    const double scale = std::sqrt(std::max(m.a * m.a + m.b * m.b, m.c * m.c + m.d * m.d));
    own_ = own_.united(clipped(grown(all, (*blur + 2) * scale), inner.clip));
    all = all.united(own_);
  }
  running.add(kEnd);
  Entry& e = entries_[index];
  e.own = own_;
  e.all = all;
  e.end = static_cast<std::uint32_t>(marks_.size());
  marks_.push_back(running.value());
}

std::uint64_t SceneDigest::subtree(const DisplayObject& o) {
  Digest d;
  feedOwn(o, d);
  SceneDigest unused;
  Walk w;
  w.record = false;
  if (o.isContainer())
    for (const auto& c : static_cast<const DisplayObjectContainer&>(o).children()) unused.walk(*c, 1, d, w);
  return d.value();
}

void SceneDigest::compute(const Stage& stage, std::uint64_t placement) {
  marks_.clear();
  entries_.clear();
  Digest running(placement);
  const VideoPlane& vp = stage.videoPlane();
  Digest video;
  if (vp.visible && vp.frame) {
    video.add(vp.frame->id()).add(vp.frame->version());
    video.add(vp.viewport.x).add(vp.viewport.y).add(vp.viewport.w).add(vp.viewport.h);
    videoArea_ = vp.viewport.intersection(kStageArea);
  } else {
    video.add(kNothing);
    videoArea_ = {};
  }
  video_ = video.value();
  running.add(video_);
  marks_.push_back(running.value());

  // The stage's own placement is the stage space itself: only its alpha, filters and clip count.
  Digest root(placement);
  const bool shown = stage.visible && stage.alpha > 0;
  root.add(shown);
  if (shown) {
    root.add(stage.alpha).add(stage.revision());
    for (const auto& f : stage.filters)
      if (f) f->digest(root);
    stage.digestContent(root);
  }
  root_ = root.value();
  running.add(root_);
  if (shown) {
    Walk w{Matrix{}, root_, kStageArea, true};
    if (stage.clipRect) w.clip = stage.clipRect->intersection(kStageArea);
    const double alpha = std::min(1.0, stage.alpha);
    for (const auto& c : stage.children()) walk(*c, alpha, running, w);
  }
  marks_.push_back(running.value());
  Walk overlay{Matrix{}, Digest(root_).add(kOverlay).value(), kStageArea, true};
  walk(stage.overlay(), 1, running, overlay);
}

std::size_t SceneDigest::sharedMarks(const SceneDigest& other) const {
  auto [a, b] = std::mismatch(marks_.begin(), marks_.end(), other.marks_.begin(), other.marks_.end());
  return static_cast<std::size_t>(a - marks_.begin());
}

std::vector<Rect> SceneDigest::damage(const SceneDigest& before) const {
  if (root_ != before.root_) return {kStageArea};
  std::vector<Rect> areas;
  auto add = [&](Rect r) {
    r = grown(r, kBleed).intersection(kStageArea);
    if (r.empty()) return;
    // Whatever it touches is merged into it, until it touches nothing more.
    for (bool merged = true; merged;) {
      merged = false;
      for (auto it = areas.begin(); it != areas.end(); ++it) {
        if (it->intersects(r)) {
          r = r.united(*it);
          areas.erase(it);
          merged = true;
          break;
        }
      }
    }
    areas.push_back(r);
  };
  if (video_ != before.video_) {
    add(videoArea_);
    add(before.videoArea_);
  }
  // Objects are matched by id: an address may have passed to a new object.
  std::unordered_map<std::uint64_t, std::uint32_t> old;
  old.reserve(before.entries_.size());
  for (std::uint32_t j = 0; j < before.entries_.size(); ++j) old.emplace(before.entries_[j].object, j);
  std::vector<bool> kept(before.entries_.size(), false);
  // An object that stayed the same keeps its pixels only if everything else that stayed keeps
  // its place in the drawing order around it; one that came out of order counts as changed.
  std::int64_t last = -1;
  for (const Entry& e : entries_) {
    if (auto it = old.find(e.object); it != old.end()) {
      const std::uint32_t j = it->second;
      if (before.entries_[j].state == e.state && static_cast<std::int64_t>(j) > last) {
        kept[j] = true;
        last = j;
        continue;
      }
    }
    add(e.own);
  }
  for (std::size_t j = 0; j < kept.size(); ++j)
    if (!kept[j]) add(before.entries_[j].own);
  if (areas.size() > kMaxAreas) {
    Rect around;
    for (const Rect& r : areas) around = around.united(r);
    areas = {around};
  }
  return areas;
}

}  // namespace pf
