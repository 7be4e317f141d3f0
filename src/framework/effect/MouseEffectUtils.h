#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"

// A button hook: the press look, the hover tween, the click sound, and the plain tap target of
// game objects. One hook is made per wiring call; its listeners keep it alive until the hooked
// clip leaves the stage (or unhook() runs), so a hook replaced by a newer one stays wired.
class MouseEffectUtils : public std::enable_shared_from_this<MouseEffectUtils> {
 public:
  using ClickFn = std::function<void(const std::string& name)>;
  using OverFn = std::function<void(pf::DisplayEvent& event)>;

  // Settings and state shared by all hooks; a framework reset puts them back to these.
  struct State {
    std::string buttonClickSound = "button1";  // played on every button click
    int buttonMoveEffectType = 1;              // 1 scales on hover, 2 scales and shifts
    bool isOldBtnOpen = true;                  // the pressed look moves from button to button
    bool isDrawRect = true;                    // container buttons get a transparent hit box (type 2)
    std::weak_ptr<pf::DisplayObject> oldBtn;   // the button pressed last, anywhere
    // Plays a sound; set by the sound layer. isSymbol true: a sound symbol of the libraries (the
    // click sound); false: a named sound file (a button's own sound of buttonNameNoSoundList).
    std::function<void(const std::string& soundName, bool isSymbol)> playSound;
  };
  static State& state();

  double btnOverTime = 0.5;
  bool buttonEffect = true;      // frame 2 on hover
  bool buttonMoveEffect = true;  // hover tween
  bool buttonSound = true;
  std::map<std::string, std::string> buttonNameNoSoundList;  // button name -> its own sound
  struct Box {
    double x, y, width, height;
  };
  std::map<std::string, Box> buttonDictionary;  // recorded at each button's first hover
  std::weak_ptr<pf::DisplayObject> ingBtn;
  std::string click_btn_name;
  int mouseY = 0;

  // Every child clip of `container` is a button.
  static std::shared_ptr<MouseEffectUtils> btnInit(const std::shared_ptr<pf::DisplayObjectContainer>& container,
                                                   ClickFn click, OverFn over = {});
  // `clip` is one button (kept on its frame).
  static std::shared_ptr<MouseEffectUtils> addButton(const std::shared_ptr<pf::DisplayObjectContainer>& clip,
                                                     ClickFn click, OverFn over = {});
  static std::shared_ptr<MouseEffectUtils> addButtonClick(const std::shared_ptr<pf::DisplayObjectContainer>& clip,
                                                          ClickFn click, OverFn over = {});
  // A plain tap target: no look, no hover, no sound; a click after a vertical drag is ignored.
  static std::shared_ptr<MouseEffectUtils> addSpriteButtonClick(
      const std::shared_ptr<pf::DisplayObjectContainer>& container, ClickFn click);

  // Removes every listener this hook added and forgets the recorded boxes.
  void unhook();
  bool hooked() const { return !listeners_.empty(); }

 private:
  void hookButtons(const std::shared_ptr<pf::DisplayObjectContainer>& target, bool single);
  void listen(pf::DisplayEventType type, std::function<void(MouseEffectUtils&, pf::DisplayEvent&)> fn);
  std::shared_ptr<pf::DisplayObject> buttonOf(const pf::DisplayEvent& e) const;
  void onButtonClick(pf::DisplayEvent& e);
  void onOver(pf::DisplayEvent& e);
  void onOut(pf::DisplayEvent& e);
  void onTapPress(pf::DisplayEvent& e);
  void onTapClick(pf::DisplayEvent& e);

  std::weak_ptr<pf::DisplayObjectContainer> target_;
  bool single_ = false;
  ClickFn click_;
  OverFn over_;
  std::vector<pf::ListenerId> listeners_;
};
