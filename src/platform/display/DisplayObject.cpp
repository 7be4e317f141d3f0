#include "platform/display/DisplayObject.h"

#include <algorithm>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

namespace pf {

namespace {
// Ids and revisions: one count for the whole process, only ever growing.
std::uint64_t nextStamp() {
  static std::uint64_t next = 0;
  return ++next;
}
}  // namespace

DisplayObject::DisplayObject() : id_(nextStamp()), revision_(id_) {}
DisplayObject::~DisplayObject() = default;

Stage* DisplayObject::stage() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

Matrix DisplayObject::localMatrix() const { return Matrix::fromTransform(x, y, rotation, scaleX, scaleY); }

Matrix DisplayObject::stageMatrix() const {
  // The stage's own placement is the stage space itself, so it is left out.
  if (dynamic_cast<const Stage*>(this)) return {};
  Matrix m = localMatrix();
  for (const DisplayObject* p = parent_; p && !dynamic_cast<const Stage*>(p); p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Point DisplayObject::localToGlobal(Point p) const { return stageMatrix().apply(p); }
Point DisplayObject::globalToLocal(Point p) const { return stageMatrix().inverted().apply(p); }

Rect DisplayObject::contentBounds() const { return {}; }

namespace {
// Each piece of drawing is carried through the whole chain of transforms corner by corner, so
// nested rotations give the tight rectangle around the drawing instead of boxes around boxes.
// A clipped container contributes only what lies inside its clip (the clip's box when turned).
void accumulateBounds(const DisplayObject& o, const Matrix& toSpace, Rect& acc) {
  const auto* box = o.isContainer() ? static_cast<const DisplayObjectContainer*>(&o) : nullptr;
  Rect own = toSpace.transformRect(o.contentBounds());
  if (box) {
    for (const auto& c : box->children()) {
      if (c->visible) accumulateBounds(*c, toSpace * c->localMatrix(), own);
    }
    if (box->clipRect) own = own.intersection(toSpace.transformRect(*box->clipRect));
  }
  acc = acc.united(own);
}
}  // namespace

Rect DisplayObject::localBounds() const {
  Rect r;
  accumulateBounds(*this, Matrix{}, r);
  return r;
}

Rect DisplayObject::boundsIn(const DisplayObject* space) const {
  Matrix toSpace = stageMatrix();
  if (space) toSpace = space->stageMatrix().inverted() * toSpace;
  Rect r;
  accumulateBounds(*this, toSpace, r);
  return r;
}

double DisplayObject::width() const {
  Rect r;
  accumulateBounds(*this, localMatrix(), r);
  return r.w;
}

double DisplayObject::height() const {
  Rect r;
  accumulateBounds(*this, localMatrix(), r);
  return r.h;
}

void DisplayObject::setWidth(double w) {
  double old = scaleX;
  scaleX = 1;
  double base = width();
  scaleX = base > 0 ? w / base : old;
}

void DisplayObject::setHeight(double h) {
  double old = scaleY;
  scaleY = 1;
  double base = height();
  scaleY = base > 0 ? h / base : old;
}

bool DisplayObject::hitTestLocal(Point local) const { return contentBounds().contains(local); }

void DisplayObject::touch() { revision_ = nextStamp(); }

void DisplayObject::digestContent(Digest& d) const { d.add(std::uint64_t{0xD0}); }

ListenerId DisplayObject::addListener(DisplayEventType type, DisplayListener fn) {
  return listeners_.add([type, fn = std::move(fn)](DisplayEvent& e) {
    if (e.type == type) fn(e);
  });
}

void DisplayObject::removeListener(ListenerId id) { listeners_.remove(id); }

void DisplayObject::dispatch(DisplayEvent& e) {
  e.currentTarget = this;
  listeners_.run(e);
}

std::string DisplayObject::namePath() const {
  std::vector<const DisplayObject*> chain;
  for (const DisplayObject* o = this; o && !dynamic_cast<const Stage*>(o); o = o->parent_) chain.push_back(o);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!out.empty()) out += '.';
    out += (*it)->name.empty() ? std::string("_") : (*it)->name;
  }
  return out;
}

}  // namespace pf
