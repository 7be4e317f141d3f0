#include "platform/display/Stage.h"

#include "platform/display/TextField.h"

namespace pf {

namespace {

// Whether the stage point lies outside the clip of a clipped container (placed by `toStage`).
// The test is exact in the container's own space, turned or not.
bool clippedAway(const DisplayObject& o, Point p, const Matrix& toStage) {
  if (!o.isContainer()) return false;
  const auto& clip = static_cast<const DisplayObjectContainer&>(o).clipRect;
  if (!clip) return false;
  double det = toStage.a * toStage.d - toStage.b * toStage.c;
  return det == 0 || !clip->contains(toStage.inverted().apply(p));
}

// Whether any visible drawing of the subtree lies under the stage point (mouse flags ignored:
// used inside containers that take their children's hits).
bool touchesDrawing(const DisplayObject& o, Point p, const Matrix& toStage) {
  if (!o.visible || clippedAway(o, p, toStage)) return false;
  if (o.isContainer()) {
    for (const auto& c : static_cast<const DisplayObjectContainer&>(o).children())
      if (touchesDrawing(*c, p, toStage * c->localMatrix())) return true;
  }
  double det = toStage.a * toStage.d - toStage.b * toStage.c;
  return det != 0 && o.hitTestLocal(toStage.inverted().apply(p));
}

// The target under the stage point within `o` (placed in stage space by `toStage`), or null.
DisplayObject* findTarget(DisplayObject& o, Point p, const Matrix& toStage) {
  if (!o.visible || clippedAway(o, p, toStage)) return nullptr;
  if (o.isContainer()) {
    auto& box = static_cast<DisplayObjectContainer&>(o);
    if (!box.mouseChildren) return o.mouseEnabled && touchesDrawing(o, p, toStage) ? &o : nullptr;
    const auto& kids = box.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      if (DisplayObject* t = findTarget(**it, p, toStage * (*it)->localMatrix())) return t;
    }
  }
  if (!o.mouseEnabled) return nullptr;
  double det = toStage.a * toStage.d - toStage.b * toStage.c;
  if (det != 0 && o.hitTestLocal(toStage.inverted().apply(p))) return &o;
  return nullptr;
}

// Runs the event on the target and then on each ancestor up to the root. The chain is fixed
// and kept alive before the first listener runs, so listeners may rebuild the tree.
void bubble(DisplayObject* target, DisplayEventType type, Point p, double wheel = 0) {
  if (!target) return;
  std::vector<DisplayObject*> chain;
  std::vector<DisplayObjectPtr> keep;
  for (DisplayObject* o = target; o; o = o->parent()) {
    chain.push_back(o);
    if (auto s = o->weak_from_this().lock()) keep.push_back(std::move(s));
  }
  DisplayEvent e{type, p, target};
  e.wheel = wheel;
  for (DisplayObject* o : chain) {
    o->dispatch(e);
    if (e.propagationStopped) break;
  }
}

bool hasVisibleChild(const DisplayObjectContainer& c) {
  for (const auto& k : c.children())
    if (k->visible) return true;
  return false;
}

}  // namespace

Stage::Stage() : overlay_(std::make_shared<DisplayObjectContainer>()) { attachOutsideChildren(*overlay_); }

Stage::~Stage() = default;

DisplayObject* Stage::hitTest(Point p) {
  if (overlay_->visible && hasVisibleChild(*overlay_)) {
    // An overlay that shows anything is modal: it takes every hit.
    DisplayObject* t = findTarget(*overlay_, p, overlay_->localMatrix());
    return t ? t : overlay_.get();
  }
  DisplayObject* t = findTarget(*this, p, Matrix{});
  return t ? t : this;
}

void Stage::pointerDown(Point p) {
  pointer_ = p;
  down_ = true;
  DisplayObject* t = hitTest(p);
  pressed_ = t->weak_from_this();
  pressedStage_ = t == this;
  if (auto* field = dynamic_cast<TextField*>(t); field && field->input) setFocus(field);
  bubble(t, DisplayEventType::Press, p);
}

void Stage::pointerUp(Point p) {
  pointer_ = p;
  down_ = false;
  DisplayObject* t = hitTest(p);
  DisplayObjectPtr hold = t->weak_from_this().lock();
  bool same = pressedStage_ ? t == this : (pressed_.lock().get() == t);
  pressed_.reset();
  pressedStage_ = false;
  bubble(t, DisplayEventType::Release, p);
  // An object that a Release listener took off the stage gets no Click.
  if (same && (t == this || t->onStage())) bubble(t, DisplayEventType::Click, p);
}

void Stage::pointerMove(Point p) {
  pointer_ = p;
  DisplayObject* t = hitTest(p);
  DisplayObjectPtr hold = t->weak_from_this().lock();
  bubble(t, DisplayEventType::Move, p);
  if (!hoverEnabled) return;
  if (t != this && !t->onStage()) t = hitTest(p);  // the Move listeners took the target away
  DisplayObjectPtr oldTarget = hoverChain_.empty() ? nullptr : hoverChain_.front().lock();
  bool oldWasStage = hoverStage_;
  if (oldWasStage ? t == this : (oldTarget && oldTarget.get() == t)) return;
  hoverChain_.clear();
  hoverStage_ = t == this;
  for (DisplayObject* o = t; o; o = o->parent()) hoverChain_.push_back(o->weak_from_this());
  DisplayObjectPtr newHold = t->weak_from_this().lock();
  if (oldWasStage) bubble(this, DisplayEventType::Out, p);
  else if (oldTarget && oldTarget->onStage()) bubble(oldTarget.get(), DisplayEventType::Out, p);
  if (t == this || t->onStage()) bubble(t, DisplayEventType::Over, p);
}

void Stage::pointerWheel(Point p, double notches) {
  pointer_ = p;
  DisplayObject* t = hitTest(p);
  bubble(t, DisplayEventType::Wheel, p, notches);
}

void Stage::setFocus(TextField* field) {
  TextField* old = focus();
  if (old == field) return;
  focus_.reset();
  if (field) focus_ = field->weak_from_this();
  if (old) old->touch();
  if (field) field->touch();
}

TextField* Stage::focus() const {
  auto f = focus_.lock();
  if (!f || f->stage() != this) return nullptr;
  return static_cast<TextField*>(f.get());
}

void Stage::textInput(const std::string& utf8) {
  if (TextField* f = focus()) f->insertText(utf8);
}

void Stage::backspace() {
  if (TextField* f = focus()) f->backspace();
}

}  // namespace pf
