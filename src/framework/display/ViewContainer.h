#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/display/View.h"
#include "platform/display/TextField.h"
#include "platform/time/Connection.h"

class MouseEffectUtils;

// A view with child views, button hooks by instance name, a per-frame handler and the child
// lookups of the game's clips. See View for how views are built and cleaned up.
//
// Buttons call handlers by name. There is no reflection, so a view registers the methods its
// buttons may call, usually in its constructor:
//   addHandler("onPlay", [this] { onPlay(); });
// btnClick(name) calls the handler of that name and does nothing for a name without one.
class ViewContainer : public View {
 public:
  using ClickFn = std::function<void(const std::string& name)>;

  explicit ViewContainer(const std::string& className = "");
  ~ViewContainer() override;

  // The child views, in order of addition.
  std::vector<std::shared_ptr<View>> childList;
  bool isEnterFrameHeadler = false;
  // The button hook made last (earlier ones stay wired until their clip leaves the stage).
  std::shared_ptr<MouseEffectUtils> myMouseEffectUtils;
  // The dim background, when addBackGround made one.
  std::shared_ptr<View> myBG1;

  // Puts the view into childList, makes this its parent and puts its clip on top of this
  // view's clip (addChildAt: at the display index, 0 being the bottom). A view that has
  // another parent moves here.
  void addChild(const std::shared_ptr<View>& view);
  void addChildAt(const std::shared_ptr<View>& view, int index = 0);
  // Takes a child out of childList and cleans it up; nothing for a view that is no child.
  void removeView(const View* view);
  // Removes and cleans every child (containers their whole subtree). With `removeMe` this
  // view is removed from its parent (and cleaned up); without, it stays in place, empty.
  void removeAllChild(bool removeMe = true);

  int numChildren() const;
  bool mouseEnabled() const;
  void setMouseEnabled(bool on);
  bool mouseChildren() const;
  void setMouseChildren(bool on);

  // Per-frame handler: once on, onEnterFrameHeadler() runs every frame until it is turned off
  // or the view is cleaned up.
  void addEnterFrameHeadler();
  void removeEnterFrameHeadler();
  virtual void onEnterFrameHeadler() {}

  // Button handlers by name.
  void addHandler(const std::string& name, std::function<void()> fn);
  void btnClick(const std::string& name);
  virtual void btnMouseOver(pf::DisplayEvent& event);

  // Button hooks. addMouseEvent(): every clip in the child `btn` is a button calling the
  // handler named like it. addMouseEvent(clip): that clip is such a button. addButtonClick:
  // the clip is a button calling `fn` with its name. addSpriteButtonClick: a plain tap target
  // (no look, no sound) calling `fn` with the tapped object's name.
  void addMouseEvent();
  void addMouseEvent(const std::shared_ptr<pf::DisplayObjectContainer>& clip);
  void addButtonClick(const std::shared_ptr<pf::DisplayObjectContainer>& clip, ClickFn fn);
  void addSpriteButtonClick(const std::shared_ptr<pf::DisplayObjectContainer>& container, ClickFn fn);

  // A dim background at the bottom of this view; with fade 1 it fades in over 0.5 s.
  void addBackGround(double opacity = 0.5, int fade = 0);

  // Children of the clip by instance name (a name may be a dotted path); null when missing.
  std::shared_ptr<pf::DisplayObject> getChild(const std::string& path) const;
  std::shared_ptr<pf::DisplayObjectContainer> btnButton() const;          // btn
  std::shared_ptr<pf::Clip> getBtn(const std::string& name) const;         // btn.<name>
  std::shared_ptr<pf::Clip> getMc(const std::string& name) const;          // <name>
  std::shared_ptr<pf::TextField> getBtnTxt(const std::string& name) const;   // btn.<name>.txt
  std::shared_ptr<pf::TextField> bgMcTxt1() const;                           // bgMc.txt1
  std::shared_ptr<pf::TextField> bgMcTxt2() const;                           // bgMc.txt2
  std::shared_ptr<pf::TextField> titleTxt() const;                           // titleTxt
  std::shared_ptr<pf::DisplayObject> iconXY1() const;                        // iconXY1
  std::shared_ptr<pf::TextField> getTxt(const std::string& name) const;      // <name>

  // Sets the HTML text of the named text field, when it exists.
  void setTxt(const std::string& name, const std::string& html);
  // Sets the text and makes the field as high as its text plus 20.
  static void setTxtHeight(const std::shared_ptr<pf::TextField>& field, const std::string& html);

  void cleanup() override;

 private:
  void adopt(const std::shared_ptr<View>& view);
  void keepHook(const std::shared_ptr<MouseEffectUtils>& hook);
  std::map<std::string, std::function<void()>> handlers_;
  pf::Connection enterFrame_;
  std::vector<std::weak_ptr<MouseEffectUtils>> hooks_;
};
