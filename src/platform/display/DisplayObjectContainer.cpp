/*
 * Keeps the ordered child list of a display tree and tells objects when they enter or leave the
 * stage. The list holds shared pointers while parent_ points back as a raw pointer, so the two
 * must change together. Adding ends in addChildAt, which first takes the child from its old
 * parent; removing ends in removeChildAt, except that removeAllChildren detaches the whole list at
 * once. Stage events go out last, when the tree already has its new shape, and only if this
 * container is on the stage.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>

namespace pf {

namespace {
// Sends a stage event to an object and every descendant, parents first. The objects are
// collected before any listener runs, so listeners may change the tree safely.
void collect(const DisplayObjectPtr& o, std::vector<DisplayObjectPtr>& out) {
  out.push_back(o);
  if (o->isContainer())
    for (const auto& c : static_cast<DisplayObjectContainer&>(*o).children()) collect(c, out);
}

void sendStageEvent(const DisplayObjectPtr& root, DisplayEventType type) {
  std::vector<DisplayObjectPtr> all;
  collect(root, all);
  for (const auto& o : all) {
    DisplayEvent e{type};
    e.target = o.get();
    o->dispatch(e);
  }
}
}  // namespace

DisplayObjectContainer::DisplayObjectContainer() = default;

DisplayObjectContainer::~DisplayObjectContainer() {
  // A child can outlive its container through other shared pointers, so its raw back pointer must
  // not be left pointing here. No stage event is sent.
  for (auto& c : children_) c->parent_ = nullptr;
}

void DisplayObjectContainer::addChild(const DisplayObjectPtr& child) { addChildAt(child, numChildren()); }

void DisplayObjectContainer::addChildAt(const DisplayObjectPtr& child, int index) {
  // An object cannot hold itself or one of its own ancestors.
  if (!child || child.get() == this) return;
  // Otherwise the parent chain would close into a loop, and a walk up parent_ such as contains()
  // would never end.
  if (child->isContainer() && static_cast<DisplayObjectContainer&>(*child).contains(this)) return;
  DisplayObjectPtr keep = child;
  // A child that is already here only moves, so it gets no stage events. The index counts places
  // after its removal: in [A, B, C], moving A to 2 gives [B, C, A].
  if (child->parent_ == this) {
    auto it = std::find(children_.begin(), children_.end(), child);
    children_.erase(it);
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    return;
  }
  if (child->parent_) child->parent_->removeChild(child.get());
  index = std::clamp(index, 0, numChildren());
  children_.insert(children_.begin() + index, child);
  child->parent_ = this;
  if (onStage()) sendStageEvent(child, DisplayEventType::AddedToStage);
}

bool DisplayObjectContainer::removeChild(const DisplayObject* child) {
  int i = getChildIndex(child);
  if (i < 0) return false;
  removeChildAt(i);
  return true;
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
  if (index < 0 || index >= numChildren()) return nullptr;
  bool wasOnStage = onStage();
  // This copy keeps the object alive after its list entry is gone, for the listeners and the
  // caller.
  DisplayObjectPtr child = children_[static_cast<std::size_t>(index)];
  children_.erase(children_.begin() + index);
  child->parent_ = nullptr;
  if (wasOnStage) sendStageEvent(child, DisplayEventType::RemovedFromStage);
  return child;
}

void DisplayObjectContainer::removeAllChildren() {
  bool wasOnStage = onStage();
  std::vector<DisplayObjectPtr> old;
  // With the list emptied before any listener runs, children that a listener adds go into the new
  // list and do not disturb the loop below.
  old.swap(children_);
  for (auto& c : old) c->parent_ = nullptr;
  if (wasOnStage)
    for (auto& c : old) sendStageEvent(c, DisplayEventType::RemovedFromStage);
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
  int i = getChildIndex(child);
  if (i < 0) return;
  DisplayObjectPtr keep = children_[static_cast<std::size_t>(i)];
  children_.erase(children_.begin() + i);
  index = std::clamp(index, 0, numChildren());
  children_.insert(children_.begin() + index, keep);
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return static_cast<int>(i);
  return -1;
}

bool DisplayObjectContainer::contains(const DisplayObject* descendant) const {
  // The walk starts at the object itself, so a container contains itself; null gives false.
  for (const DisplayObject* o = descendant; o; o = o->parent_)
    if (o == this) return true;
  return false;
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name == name) return c;
  return nullptr;
}

DisplayObjectPtr DisplayObjectContainer::find(std::string_view path) const {
  const DisplayObjectContainer* at = this;
  DisplayObjectPtr found;
  // For "btn.txt" the first round finds btn here and the second looks for txt inside btn. An empty
  // step, as in "", "a..b" or "btn.", gives null.
  while (true) {
    auto dot = path.find('.');
    std::string_view step = path.substr(0, dot);
    if (step.empty()) return nullptr;
    found = at->getChildByName(step);
    if (!found) return nullptr;
    if (dot == std::string_view::npos) return found;
    if (!found->isContainer()) return nullptr;
    at = static_cast<const DisplayObjectContainer*>(found.get());
    path.remove_prefix(dot + 1);
  }
}

Rect DisplayObjectContainer::localBounds() const { return DisplayObject::localBounds(); }

void DisplayObjectContainer::digestContent(Digest& d) const {
  // The flag goes in first, so that no clip and a clip of zeros feed different data.
  d.add(std::uint64_t{0xC0}).add(clipRect.has_value());
  if (clipRect) d.add(clipRect->x).add(clipRect->y).add(clipRect->w).add(clipRect->h);
}

}  // namespace pf
