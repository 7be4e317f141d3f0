/*
 * Keeps a tree of views in step with the tree of their clips, and leads button clicks and frame
 * ticks to the view's own methods. childList owns the children and parent_ points back, so both
 * are changed together when a view is adopted. A click travels from a hook to btnClick, which
 * looks its name up in handlers_. Once the view is cleaned up, it takes no more children, hooks,
 * backgrounds or frame handler.
 */
#include "framework/display/ViewContainer.h"

#include <algorithm>

#include "framework/display/BlackBackground.h"
#include "framework/effect/MouseEffectUtils.h"
#include "framework/manager/EnterFrameManage.h"

ViewContainer::ViewContainer(const std::string& name) : View(name) {}

ViewContainer::~ViewContainer() {
  // Callbacks made by addMouseEvent hold this view as a plain pointer, and a hook may outlive it,
  // so a view dropped without cleanup must still unhook those that are alive.
  for (auto& weak : hooks_)
    if (auto hook = weak.lock()) hook->unhook();
}

void ViewContainer::adopt(const std::shared_ptr<View>& view) {
  if (view->parent_ && view->parent_ != this) {
    // Only the old list lets go of the view; it isn't cleaned up, so its timers, subscriptions and
    // handlers survive the move.
    std::erase(view->parent_->childList, view);
  }
  // A view added again keeps its place in the list, while the caller still hands its clip to the
  // display anew.
  if (std::find(childList.begin(), childList.end(), view) == childList.end()) childList.push_back(view);
  view->parent_ = this;
}

void ViewContainer::addChild(const std::shared_ptr<View>& view) {
  if (!view || view.get() == this || cleanedUp() || view->cleanedUp()) return;
  adopt(view);
  if (myClip && view->myClip) myClip->addChild(view->myClip);
}

void ViewContainer::addChildAt(const std::shared_ptr<View>& view, int index) {
  if (!view || view.get() == this || cleanedUp() || view->cleanedUp()) return;
  adopt(view);
  if (myClip && view->myClip) myClip->addChildAt(view->myClip, index);
}

void ViewContainer::removeView(const View* view) {
  auto it = std::find_if(childList.begin(), childList.end(), [&](const auto& c) { return c.get() == view; });
  if (it == childList.end()) return;
  std::shared_ptr<View> child = *it;  // alive until its cleanup has returned
  childList.erase(it);
  child->cleanup();
}

void ViewContainer::removeAllChild(bool removeMe) {
  // This view may be destroyed by its parent's removeView below; keep it until we return.
  std::shared_ptr<View> self = weak_from_this().lock();
  // A copy is walked because removeView erases from childList during the loop.
  std::vector<std::shared_ptr<View>> children = childList;
  for (const auto& child : children) {
    if (auto container = std::dynamic_pointer_cast<ViewContainer>(child)) {
      // Works depth first: the child empties its own subtree, then reaches this view's removeView
      // through its parent_, so the call below normally finds nothing left to do.
      container->removeAllChild(true);
      // A child that had already lost its parent link is not removed by its own call.
      removeView(child.get());
    } else {
      removeView(child.get());
    }
  }
  childList.clear();
  if (!removeMe) return;
  if (parent_) {
    parent_->removeView(this);
  } else {
    cleanup();
  }
}

int ViewContainer::numChildren() const { return myClip ? myClip->numChildren() : 0; }
bool ViewContainer::mouseEnabled() const { return myClip && myClip->mouseEnabled; }
void ViewContainer::setMouseEnabled(bool on) {
  if (myClip) myClip->mouseEnabled = on;
}
bool ViewContainer::mouseChildren() const { return myClip && myClip->mouseChildren; }
void ViewContainer::setMouseChildren(bool on) {
  if (myClip) myClip->mouseChildren = on;
}

void ViewContainer::addEnterFrameHeadler() {
  if (isEnterFrameHeadler || cleanedUp()) return;
  isEnterFrameHeadler = true;
  // The callback holds a plain pointer to this view, so the connection is kept as a member and
  // must not outlast it.
  enterFrame_ = EnterFrameManage::connect([this] { onEnterFrameHeadler(); });
}

void ViewContainer::removeEnterFrameHeadler() {
  isEnterFrameHeadler = false;
  enterFrame_.disconnect();
}

void ViewContainer::addHandler(const std::string& name, std::function<void()> fn) { handlers_[name] = std::move(fn); }

void ViewContainer::btnClick(const std::string& name) {
  auto it = handlers_.find(name);
  // A handler registered as an empty function counts as missing, since calling it would throw.
  if (it == handlers_.end() || !it->second) return;
  auto fn = it->second;  // the handler may replace itself or clean this view up
  fn();
}

void ViewContainer::btnMouseOver(pf::DisplayEvent&) {}

void ViewContainer::keepHook(const std::shared_ptr<MouseEffectUtils>& hook) {
  if (!hook) return;
  // The list holds hooks weakly, so expired entries are swept here; otherwise it would grow with
  // every button hooked over the view's life.
  std::erase_if(hooks_, [](const auto& w) { return w.expired(); });
  hooks_.push_back(hook);
  // Replaces the owning pointer to the previous hook. That hook stays in hooks_, so cleanup can
  // still unhook it if something else keeps it alive.
  myMouseEffectUtils = hook;
}

void ViewContainer::addMouseEvent() {
  auto btn = btnButton();
  if (!btn || cleanedUp()) return;
  keepHook(MouseEffectUtils::btnInit(
      btn, [this](const std::string& name) { btnClick(name); }, [this](pf::DisplayEvent& e) { btnMouseOver(e); }));
}

void ViewContainer::addMouseEvent(const std::shared_ptr<pf::DisplayObjectContainer>& clip) {
  if (!clip || cleanedUp()) return;
  keepHook(MouseEffectUtils::addButton(
      clip, [this](const std::string& name) { btnClick(name); }, [this](pf::DisplayEvent& e) { btnMouseOver(e); }));
}

void ViewContainer::addButtonClick(const std::shared_ptr<pf::DisplayObjectContainer>& clip, ClickFn fn) {
  if (!clip || cleanedUp()) return;
  keepHook(MouseEffectUtils::addButtonClick(clip, std::move(fn)));
}

void ViewContainer::addSpriteButtonClick(const std::shared_ptr<pf::DisplayObjectContainer>& container, ClickFn fn) {
  if (!container || cleanedUp()) return;
  keepHook(MouseEffectUtils::addSpriteButtonClick(container, std::move(fn)));
}

void ViewContainer::addBackGround(double opacity, int fade) {
  if (cleanedUp()) return;
  auto bg = View::create<BlackBackground>(opacity, fade);
  // Display order and childList order part here: in a view with two children the background lies
  // at display index 0 but comes third in childList.
  addChildAt(bg, 0);
  myBG1 = bg;
}

std::shared_ptr<pf::DisplayObject> ViewContainer::getChild(const std::string& path) const {
  return myClip ? myClip->find(path) : nullptr;
}
std::shared_ptr<pf::DisplayObjectContainer> ViewContainer::btnButton() const {
  // The cast gives null both for a missing child and for one of another type, so callers need a
  // single null check; the typed lookups below work the same way.
  return std::dynamic_pointer_cast<pf::DisplayObjectContainer>(getChild("btn"));
}
std::shared_ptr<pf::Clip> ViewContainer::getBtn(const std::string& name) const {
  return std::dynamic_pointer_cast<pf::Clip>(getChild("btn." + name));
}
std::shared_ptr<pf::Clip> ViewContainer::getMc(const std::string& name) const {
  return std::dynamic_pointer_cast<pf::Clip>(getChild(name));
}
std::shared_ptr<pf::TextField> ViewContainer::getBtnTxt(const std::string& name) const {
  return getTxt("btn." + name + ".txt");
}
std::shared_ptr<pf::TextField> ViewContainer::bgMcTxt1() const { return getTxt("bgMc.txt1"); }
std::shared_ptr<pf::TextField> ViewContainer::bgMcTxt2() const { return getTxt("bgMc.txt2"); }
std::shared_ptr<pf::TextField> ViewContainer::titleTxt() const { return getTxt("titleTxt"); }
std::shared_ptr<pf::DisplayObject> ViewContainer::iconXY1() const { return getChild("iconXY1"); }
std::shared_ptr<pf::TextField> ViewContainer::getTxt(const std::string& name) const {
  return std::dynamic_pointer_cast<pf::TextField>(getChild(name));
}

void ViewContainer::setTxt(const std::string& name, const std::string& html) {
  if (auto field = getTxt(name)) field->setHtmlText(html);
}

void ViewContainer::setTxtHeight(const std::shared_ptr<pf::TextField>& field, const std::string& html) {
  if (!field) return;
  field->setHtmlText(html);
  // The height must be read after the new text is set. A text 40 high gives a box of 60, with the
  // width unchanged.
  field->setBox(field->boxWidth(), field->textHeight() + 20);
}

void ViewContainer::cleanup() {
  if (cleanedUp()) return;
  removeEnterFrameHeadler();
  // Runs before the children are cleaned, so this view already counts as cleaned and refuses any
  // child that their cleanup might try to add.
  View::cleanup();
  // Children go with their container, each cleaned once.
  std::vector<std::shared_ptr<View>> children = std::move(childList);
  childList.clear();
  for (const auto& child : children) {
    // Without a parent, a message the child sends during its cleanup stops in sendMessage instead
    // of reaching this half-cleaned view.
    child->parent_ = nullptr;
    child->cleanup();
  }
  for (auto& weak : hooks_)
    if (auto hook = weak.lock()) hook->unhook();
  hooks_.clear();
  myMouseEffectUtils.reset();
  myBG1.reset();
  handlers_.clear();
}
