#pragma once

#include <any>
#include <memory>
#include <string>
#include <utility>

#include "framework/display/PluginCore.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"

class ViewContainer;

// A view wraps one clip: a new instance of a library symbol when built with a symbol name, an
// empty container otherwise.
//
// Views are shared objects: a parent's childList owns its children, the parent pointer is a
// plain back pointer, and anything else keeps a std::weak_ptr. Build every view with the
// factory, never with a bare `new` or on the stack:
//
//   class HomeLayer : public ViewBody {
//    public:
//     HomeLayer() : ViewBody("HomeLayerUI") {
//       addHandler("onPlay", [this] { onPlay(); });
//       addMouseEvent();
//     }
//     void init() override { /* runs after construction; shared_from_this() works here */ }
//     void onPlay();
//   };
//   auto home = View::create<HomeLayer>();
//   WorldManage::game()->addChild(home);
//   ...
//   WorldManage::game()->removeView(home.get());   // or home->removeAllChild()
//
// create() constructs the view and then calls init(). Constructors may build the clip, register handlers, hook buttons, subscribe to the
// bus and add children; only what needs shared_from_this() belongs in init().
//
// cleanup() runs once (later calls do nothing): per-frame handler off, tweens started through
// addTweenTo stopped, timers of setTimeout cancelled, bus subscriptions dropped, button hooks
// unhooked, the clip taken off the display, parent and children forgotten (children are
// cleaned too). A view with resources of its own overrides cleanup, releases them when
// !cleanedUp(), and then calls the base.
class View : public PluginCore, public std::enable_shared_from_this<View> {
 public:
  explicit View(const std::string& className = "");
  ~View() override;

  template <class T, class... A>
  static std::shared_ptr<T> create(A&&... args) {
    auto view = std::make_shared<T>(std::forward<A>(args)...);
    view->init();
    return view;
  }
  // Runs once, right after create() has built the view.
  virtual void init() {}

  // The name of the library symbol the view was built on; empty for an empty container.
  std::string className;
  // Whether messages passing through this view go on to its parent.
  bool bubble = false;

  ViewContainer* parent() const { return parent_; }

  // Properties of the clip; a cleaned view reads zeros and ignores writes.
  double x() const;
  void setX(double v);
  double y() const;
  void setY(double v);
  double rotation() const;
  void setRotation(double v);
  double scaleX() const;
  void setScaleX(double v);
  double scaleY() const;
  void setScaleY(double v);
  double width() const;
  void setWidth(double v);
  double height() const;
  void setHeight(double v);
  double alpha() const;
  void setAlpha(double v);
  bool visible() const;
  pf::FilterList filters() const;

  // The clip as a container, and as a clip with frames (null when built without a symbol).
  const std::shared_ptr<pf::DisplayObjectContainer>& body() const { return myClip; }
  std::shared_ptr<pf::Clip> bodyMc() const;
  pf::Stage* stage() const;
  pf::Point localToGlobal(pf::Point p) const;

  // Passes the message on to the parent when `bubble` is set; views override it.
  virtual void onMessage(const std::string& name, const std::any& data);
  // Copies `bubble` to the parent and hands it the message.
  void sendMessage(const std::string& name, const std::any& data = {});

  void cleanup() override;
  bool cleanedUp() const { return viewCleaned_; }

 protected:
  friend class ViewContainer;
  ViewContainer* parent_ = nullptr;

 private:
  bool viewCleaned_ = false;
};
