/*
 * Turns display clips into buttons or plain tap targets by adding pointer listeners to one target
 * per hook. The static makers store the callbacks and set the pointer flags, then register the
 * listeners. A button event is first resolved to the button it concerns, and after that come the
 * frame change, the hover tween, the sound and the caller's callback. The button pressed last is
 * shared through state(), so a click in one group can release the pressed look in another.
 */
#include "framework/effect/MouseEffectUtils.h"

#include "framework/FrameworkReset.h"
#include "framework/ResetValue.h"
#include "framework/effect/TweenManage.h"
#include "platform/display/Clip.h"
#include "platform/display/FilledRect.h"
#include "platform/runtime/Runtime.h"

namespace {
// Objects that are not a pf::Clip have no frame to show and are passed over, null included.
void showFrame(const std::shared_ptr<pf::DisplayObject>& obj, int frame) {
  if (auto clip = std::dynamic_pointer_cast<pf::Clip>(obj)) clip->gotoAndStop(frame);
}

// The cast drops the fraction, so the tap handlers compare whole units: 120.2 and 120.9 both count
// as 120.
int stagePointerY() { return static_cast<int>(pf::Runtime::get().stage().pointer().y); }
}  // namespace

MouseEffectUtils::State& MouseEffectUtils::state() {
  static ResetValue<State> s(FrameworkReset::list());
  return s.get();
}

// target_ must be set before the first call, since an expired target adds no listener. The hook
// must already be owned by a shared_ptr for shared_from_this() to work.
void MouseEffectUtils::listen(pf::DisplayEventType type,
                              std::function<void(MouseEffectUtils&, pf::DisplayEvent&)> fn) {
  auto target = target_.lock();
  if (!target) return;
  // The listener owns the hook; unhook() removes the listeners and so lets the hook go.
  auto self = shared_from_this();
  listeners_.push_back(target->addListener(type, [self, fn = std::move(fn)](pf::DisplayEvent& e) {
    // The handler may end in unhook(), which can destroy this listener and its captured self; the
    // local copy keeps the hook alive until fn returns.
    auto keep = self;
    fn(*keep, e);
  }));
}

void MouseEffectUtils::hookButtons(const std::shared_ptr<pf::DisplayObjectContainer>& target, bool single) {
  target_ = target;
  single_ = single;
  listen(pf::DisplayEventType::Click, [](MouseEffectUtils& h, pf::DisplayEvent& e) { h.onButtonClick(e); });
  listen(pf::DisplayEventType::Over, [](MouseEffectUtils& h, pf::DisplayEvent& e) { h.onOver(e); });
  listen(pf::DisplayEventType::Out, [](MouseEffectUtils& h, pf::DisplayEvent& e) { h.onOut(e); });
  listen(pf::DisplayEventType::RemovedFromStage, [](MouseEffectUtils& h, pf::DisplayEvent&) { h.unhook(); });
}

std::shared_ptr<MouseEffectUtils> MouseEffectUtils::btnInit(const std::shared_ptr<pf::DisplayObjectContainer>& container,
                                                            ClickFn click, OverFn over) {
  auto hook = std::make_shared<MouseEffectUtils>();
  // A null container still yields a hook, so the caller can set its fields without a check;
  // hooked() is then false.
  if (!container) return hook;
  hook->click_ = std::move(click);
  hook->over_ = std::move(over);
  container->mouseEnabled = false;  // its buttons take the pointer, not the container
  container->handCursor = true;
  // Only the children present now are prepared. buttonOf() walks the tree at event time and does
  // not depend on this loop.
  for (const auto& child : container->children()) {
    auto button = std::dynamic_pointer_cast<pf::DisplayObjectContainer>(child);
    if (!button) continue;
    showFrame(button, 1);
    button->mouseChildren = false;
    button->handCursor = true;
    // Both settings are read at wiring time; changing them later neither adds nor removes a hit
    // box.
    if (state().buttonMoveEffectType == 2 && state().isDrawRect) {
      // The whole box takes the pointer, not only the drawn pixels.
      pf::Rect b = button->localBounds();
      button->addChild(std::make_shared<pf::FilledRect>(b.w, b.h, 0x000000, 0.0));
    }
  }
  hook->hookButtons(container, false);
  return hook;
}

std::shared_ptr<MouseEffectUtils> MouseEffectUtils::addButton(const std::shared_ptr<pf::DisplayObjectContainer>& clip,
                                                              ClickFn click, OverFn over) {
  auto hook = addButtonClick(clip, std::move(click), std::move(over));
  // Halts the clip on the frame it is at; addButtonClick() alone leaves its timeline as it was.
  if (auto c = std::dynamic_pointer_cast<pf::Clip>(clip)) c->gotoAndStop(c->currentFrame());
  return hook;
}

std::shared_ptr<MouseEffectUtils> MouseEffectUtils::addButtonClick(
    const std::shared_ptr<pf::DisplayObjectContainer>& clip, ClickFn click, OverFn over) {
  auto hook = std::make_shared<MouseEffectUtils>();
  if (!clip) return hook;
  hook->click_ = std::move(click);
  hook->over_ = std::move(over);
  clip->handCursor = true;
  clip->mouseChildren = false;
  hook->hookButtons(clip, true);
  return hook;
}

std::shared_ptr<MouseEffectUtils> MouseEffectUtils::addSpriteButtonClick(
    const std::shared_ptr<pf::DisplayObjectContainer>& container, ClickFn click) {
  auto hook = std::make_shared<MouseEffectUtils>();
  if (!container) return hook;
  hook->click_ = std::move(click);
  for (const auto& child : container->children()) {
    auto part = std::dynamic_pointer_cast<pf::DisplayObjectContainer>(child);
    // The child named "btn" keeps its frame and its own pointer handling.
    if (!part || part->name == "btn") continue;
    showFrame(part, 1);
    part->mouseChildren = false;
  }
  hook->target_ = container;
  hook->single_ = true;
  hook->listen(pf::DisplayEventType::Press, [](MouseEffectUtils& h, pf::DisplayEvent& e) { h.onTapPress(e); });
  hook->listen(pf::DisplayEventType::Click, [](MouseEffectUtils& h, pf::DisplayEvent& e) { h.onTapClick(e); });
  hook->listen(pf::DisplayEventType::RemovedFromStage, [](MouseEffectUtils& h, pf::DisplayEvent&) { h.unhook(); });
  return hook;
}

void MouseEffectUtils::unhook() {
  auto keep = shared_from_this();  // the last listener may be what holds this hook
  // If the target is already gone, the ids are simply forgotten. A second call finds the list
  // empty and removes nothing.
  if (auto target = target_.lock())
    for (pf::ListenerId id : listeners_) target->removeListener(id);
  listeners_.clear();
  buttonDictionary.clear();
}

// For a container, a hit on a label inside button "a" climbs from the label to "a", whose parent
// is the target, and returns "a". A hit on the container itself matches no child and gives null.
std::shared_ptr<pf::DisplayObject> MouseEffectUtils::buttonOf(const pf::DisplayEvent& e) const {
  auto target = target_.lock();
  if (!target || !e.target) return nullptr;
  if (single_) return target;
  // The pressed button is the child of the container that holds the event's target.
  for (pf::DisplayObject* o = e.target; o; o = o->parent()) {
    if (o->parent() == target.get()) return o->shared_from_this();
  }
  return nullptr;
}

void MouseEffectUtils::onButtonClick(pf::DisplayEvent& e) {
  auto button = buttonOf(e);
  // Without a click callback the whole click is skipped, including the pressed frame and the
  // sound.
  if (!button || !click_) return;
  ingBtn = button;
  click_btn_name = button->name;
  if (state().isOldBtnOpen) {
    // The previous button may belong to another hook or be gone, hence the weak pointer. Pressing
    // the same button again does not send it through frame 1.
    if (auto old = state().oldBtn.lock(); old && old != button) showFrame(old, 1);
    showFrame(button, 2);
    state().oldBtn = button;
  }
  // A button's own sound plays even when buttonSound is off; that flag governs only the shared
  // click sound.
  auto own = buttonNameNoSoundList.find(button->name);
  if (own != buttonNameNoSoundList.end()) {
    if (state().playSound) state().playSound(own->second, false);
  } else if (buttonSound && !state().buttonClickSound.empty() && state().playSound) {
    state().playSound(state().buttonClickSound, true);
  }
  ClickFn click = click_;  // the callback may unhook this hook
  click(button->name);
}

void MouseEffectUtils::onOver(pf::DisplayEvent& e) {
  auto button = buttonOf(e);
  if (!button) return;
  if (buttonMoveEffect) {
    // The home position is recorded once, so hovering again during a tween does not shift it
    // further: a button at x 100 goes to 97 each time, not to 94. The key is the name, so buttons
    // of one hook need distinct names, and a button moved later keeps its old home until unhook().
    auto it = buttonDictionary.find(button->name);
    if (it == buttonDictionary.end())
      it = buttonDictionary.emplace(button->name, Box{button->x, button->y, button->width(), button->height()}).first;
    pf::TweenSpec spec;
    spec.scaleX = 1.04;
    spec.scaleY = 1.04;
    spec.ease = pf::Ease::BackOut;
    // With its origin at the left edge, a button 150 wide grows by 6 at scale 1.04, so moving it 3
    // to the left keeps it centred.
    if (state().buttonMoveEffectType == 2) {
      spec.x = it->second.x - 3;
      spec.y = it->second.y - 3;
    }
    TweenManage::tweenTo(button, btnOverTime, std::move(spec));
  }
  if (buttonEffect) showFrame(button, 2);
  if (over_) over_(e);
}

void MouseEffectUtils::onOut(pf::DisplayEvent& e) {
  auto button = buttonOf(e);
  if (!button) return;
  if (buttonMoveEffect) {
    pf::TweenSpec spec;
    spec.scaleX = 1;
    spec.scaleY = 1;
    auto it = buttonDictionary.find(button->name);
    // Without a recorded box there is no home to return to, so only the scale is restored.
    if (state().buttonMoveEffectType == 2 && it != buttonDictionary.end()) {
      spec.x = it->second.x;
      spec.y = it->second.y;
    }
    TweenManage::tweenTo(button, btnOverTime, std::move(spec));
  }
  // The button pressed last keeps its pressed frame when the pointer leaves it.
  if (buttonEffect && state().oldBtn.lock() != button) showFrame(button, 1);
  // The same callback serves entering and leaving; it has to tell them apart by the event.
  if (over_) over_(e);
}

void MouseEffectUtils::onTapPress(pf::DisplayEvent&) { mouseY = stagePointerY(); }

void MouseEffectUtils::onTapClick(pf::DisplayEvent& e) {
  // Only the vertical position counts: a press at 300 and a click at 301 is ignored, while a
  // sideways move still passes.
  if (stagePointerY() != mouseY || !click_) return;  // dragged vertically: no tap
  auto target = target_.lock();
  // The target's own name is the fallback when the hit is on the target itself; otherwise the name
  // of its direct child holding the hit is used.
  std::string name = target ? target->name : std::string();
  for (pf::DisplayObject* o = e.target; o && target; o = o->parent()) {
    if (o->parent() == target.get()) {
      name = o->name;
      break;
    }
  }
  ClickFn click = click_;
  click(name);
}
