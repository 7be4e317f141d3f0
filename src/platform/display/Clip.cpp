/*
 * Moves a clip between the frames of its definition, reusing children where it can. A switch
 * gathers the old children still attached, pairs them with the new frame's specs and removes the
 * rest, then walks the specs in order to reposition or create children. timeline_ and
 * timelineKeys_ grow together, so one index serves both.
 */
#include "platform/display/Clip.h"

#include <algorithm>

namespace pf {

namespace {
const std::string& sourceOf(const ChildSpec& s) {
  static const std::string none;
  switch (s.kind) {
    case ChildSpec::Kind::Clip: return s.symbol;
    case ChildSpec::Kind::Bitmap: return s.file;
    default: return none;
  }
}

void place(DisplayObject& o, const ChildSpec& s) {
  o.x = s.x;
  o.y = s.y;
  o.rotation = s.rotation;
  o.scaleX = s.scaleX;
  o.scaleY = s.scaleY;
  o.alpha = s.alpha;
}
}  // namespace

Clip::Clip(std::shared_ptr<const ClipDefinition> def, ChildFactory factory)
    : def_(def ? std::move(def) : std::make_shared<const ClipDefinition>()), factory_(std::move(factory)) {
  // frame_ is still 0 here, so the same-frame check lets frame 1 be built.
  gotoAndStop(1);
}

void Clip::gotoAndStop(int frame) {
  if (def_->frames.empty()) return;
  frame = std::clamp(frame, 1, totalFrames());
  if (frame == frame_) return;
  frame_ = frame;
  const auto& specs = def_->frames[static_cast<std::size_t>(frame - 1)];

  // The old frame's children that are still ours, by the key they were made with.
  struct Old {
    DisplayObjectPtr obj;
    TimelineKey key;
    bool kept = false;
  };
  std::vector<Old> old;
  for (std::size_t i = 0; i < timeline_.size(); ++i) {
    auto o = timeline_[i].lock();
    if (o && o->parent() == this) old.push_back({o, timelineKeys_[i]});
  }

  std::vector<DisplayObjectPtr> next(specs.size());
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const auto& s = specs[i];
    // Without a name there is nothing to match by, so these children are made anew.
    if (s.name.empty()) continue;
    for (auto& o : old) {
      // An old child serves one spec only; a second spec with the same key needs another old child
      // or gets a new one.
      if (!o.kept && o.key.kind == s.kind && o.key.name == s.name && o.key.source == sourceOf(s)) {
        o.kept = true;
        next[i] = o.obj;
        // Only the placement is reset; visible and mouseEnabled stay as they were.
        place(*o.obj, s);
        break;
      }
    }
  }
  for (auto& o : old)
    if (!o.kept) removeChild(o.obj.get());

  timeline_.clear();
  timelineKeys_.clear();
  int index = 0;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const auto& s = specs[i];
    DisplayObjectPtr o = next[i];
    if (o) {
      setChildIndex(o.get(), index);
    } else {
      if (!factory_) continue;
      o = factory_(s);
      if (!o) continue;
      o->name = s.name;
      place(*o, s);
      o->visible = s.visible;
      o->mouseEnabled = s.mouseEnabled;
      addChildAt(o, index);
      // A listener of the new child may have taken it away again.
      if (o->parent() != this) continue;
    }
    // Skipped specs do not advance index: if the second of three yields no child, the third goes
    // to 1, not 2.
    ++index;
    timeline_.push_back(o);
    timelineKeys_.push_back({s.kind, s.name, sourceOf(s)});
  }
}

}  // namespace pf
