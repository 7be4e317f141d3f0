/*
 * Wraps one display clip and forwards position, size, rotation and alpha to it, falling back to
 * neutral values once cleanup has dropped the clip. Messages climb the parent chain through
 * sendMessage and onMessage, which call each other from view to view. Cleanup ends the deferred
 * work first and lets go of the clip last.
 */
#include "framework/display/View.h"

#include "framework/display/ViewContainer.h"
#include "platform/runtime/Runtime.h"

View::View(const std::string& name) : className(name) {
  if (!name.empty()) myClip = pf::Runtime::get().symbols().createClip(name);
  // Also covers a name for which createClip gives null; className still holds that name then.
  if (!myClip) myClip = std::make_shared<pf::DisplayObjectContainer>();
}

View::~View() {
  // A view dropped without cleanup still leaves the display it was shown in.
  if (myClip && myClip->parent()) myClip->parent()->removeChild(myClip.get());
}

double View::x() const { return myClip ? myClip->x : 0; }
void View::setX(double v) {
  if (myClip) myClip->x = v;
}
double View::y() const { return myClip ? myClip->y : 0; }
void View::setY(double v) {
  if (myClip) myClip->y = v;
}
double View::rotation() const { return myClip ? myClip->rotation : 0; }
void View::setRotation(double v) {
  if (myClip) myClip->rotation = v;
}
double View::scaleX() const { return myClip ? myClip->scaleX : 0; }
void View::setScaleX(double v) {
  if (myClip) myClip->scaleX = v;
}
double View::scaleY() const { return myClip ? myClip->scaleY : 0; }
void View::setScaleY(double v) {
  if (myClip) myClip->scaleY = v;
}
double View::width() const { return myClip ? myClip->width() : 0; }
void View::setWidth(double v) {
  if (myClip) myClip->setWidth(v);
}
double View::height() const { return myClip ? myClip->height() : 0; }
void View::setHeight(double v) {
  if (myClip) myClip->setHeight(v);
}
double View::alpha() const { return myClip ? myClip->alpha : 0; }
void View::setAlpha(double v) {
  if (myClip) myClip->alpha = v;
}
bool View::visible() const { return myClip && myClip->visible; }
pf::FilterList View::filters() const { return myClip ? myClip->filters : pf::FilterList{}; }

std::shared_ptr<pf::Clip> View::bodyMc() const { return std::dynamic_pointer_cast<pf::Clip>(myClip); }

pf::Stage* View::stage() const { return myClip ? myClip->stage() : nullptr; }

pf::Point View::localToGlobal(pf::Point p) const { return myClip ? myClip->localToGlobal(p) : p; }

void View::onMessage(const std::string& name, const std::any& data) {
  if (bubble) sendMessage(name, data);
}

void View::sendMessage(const std::string& name, const std::any& data) {
  if (!parent_) return;
  // The sender's flag overwrites the parent's and stays there. With false the message ends in the
  // parent's onMessage; with true it climbs on until a view without a parent or an override that
  // doesn't pass it on.
  parent_->bubble = bubble;
  parent_->onMessage(name, data);
}

void View::cleanup() {
  if (viewCleaned_) return;
  // Set before the work, so a cleanup entered again from the steps below returns at once.
  viewCleaned_ = true;
  // Needs myClip still set, since killTweens stops the clip's tweens through it.
  PluginCore::cleanup();
  if (myClip && myClip->parent()) myClip->parent()->removeChild(myClip.get());
  parent_ = nullptr;
  className.clear();
  myClip.reset();
}
