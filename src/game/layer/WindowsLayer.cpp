/*
 * Builds windows, stacks them in the current screen's layer or in the top-level windows root, and
 * reports what is open. init() makes a layer the current one through a weak pointer that all
 * layers share. The outlets and reports look the layer up when they are called, not when they are
 * connected, so they follow a screen switch without being connected again.
 */
#include "game/layer/WindowsLayer.h"

#include <functional>

#include "framework/display/TextView.h"
#include "framework/display/WorldManage.h"
#include "game/gameData/GameOutlets.h"
#include "game/gameData/StateReport.h"
#include "game/layer/CJWin.h"
#include "game/layer/ClickInfo.h"
#include "game/layer/ErrorInfo.h"
#include "game/layer/InfoWin.h"
#include "game/layer/NextLevel.h"
#include "game/layer/SetWin.h"
#include "game/layer/TJWin.h"
#include "game/layer/YesNoInfo.h"
#include "game/layer/YesNoWin.h"
#include "platform/display/TextField.h"

namespace {
// Views of these two kinds are left out of windowNames() and windowTexts() and are reported by
// messageTexts() instead.
bool isMessage(const View& view) { return dynamic_cast<const InfoWin*>(&view) || dynamic_cast<const ErrorInfo*>(&view); }

// The windows open now, bottom to top: the current screen's layer, then the windows root.
std::vector<std::shared_ptr<View>> openViews() {
  std::vector<std::shared_ptr<View>> views;
  // Copies the layer's list, so appending the root's windows leaves the layer itself unchanged.
  // Without a current layer only the root's windows are returned.
  if (auto layer = WindowsLayer::current()) views = layer->childList;
  const auto& root = WindowsLayer::windowsRoot();
  views.insert(views.end(), root->childList.begin(), root->childList.end());
  return views;
}

// Walks the display tree depth first, in child order. A hidden object hides its whole subtree, and
// empty fields add nothing.
void collectTexts(const pf::DisplayObject& object, nlohmann::json& out) {
  if (!object.visible) return;
  if (auto* field = dynamic_cast<const pf::TextField*>(&object)) {
    if (!field->text().empty()) out.push_back(field->text());
    return;
  }
  if (auto* container = dynamic_cast<const pf::DisplayObjectContainer*>(&object)) {
    for (const auto& child : container->children()) collectTexts(*child, out);
  }
}

// A view without a body gives an empty array rather than no entry, which keeps windowTexts() in
// step with windowNames().
nlohmann::json textsOf(const View& view) {
  nlohmann::json texts = nlohmann::json::array();
  if (view.body()) collectTexts(*view.body(), texts);
  return texts;
}
}  // namespace

// The reports capture nothing and call static functions, so they stay valid after this layer has
// gone.
WindowsLayer::WindowsLayer() {
  StateReport::add("windows", [] { return windowNames(); });
  StateReport::add("windowTexts", [] { return windowTexts(); });
  StateReport::add("messages", [] { return messageTexts(); });
}

// Done here and not in the constructor, because shared_from_this() needs a shared pointer that
// already owns the layer. The layer initialised last becomes the current one.
void WindowsLayer::init() {
  latest() = std::static_pointer_cast<WindowsLayer>(shared_from_this());
}

std::weak_ptr<WindowsLayer>& WindowsLayer::latest() {
  static std::weak_ptr<WindowsLayer> layer;
  return layer;
}

// Gives null once the latest layer is released or cleaned up; it does not fall back on an earlier
// one.
std::shared_ptr<WindowsLayer> WindowsLayer::current() {
  auto layer = latest().lock();
  return layer && !layer->cleanedUp() ? layer : nullptr;
}

const std::shared_ptr<ViewContainer>& WindowsLayer::windowsRoot() { return WorldManage::windows(); }

// A null window, or a layer already cleaned up, is passed over silently. Callers such as
// addYesNoWin() then still return their window, though it is not shown.
void WindowsLayer::addWin(const std::shared_ptr<View>& win) {
  if (win && !cleanedUp()) addChild(win);
}

std::shared_ptr<YesNoWin> WindowsLayer::addYesNoWin(const std::string& text, std::function<void()> onOK) {
  auto win = View::create<YesNoWin>(text, std::move(onOK));
  addWin(win);
  return win;
}

std::shared_ptr<YesNoInfo> WindowsLayer::addYesNoUseProp(const std::string& info, int cash, Purchase purchase,
                                                         std::function<void()> onNo) {
  auto prompt = View::create<YesNoInfo>("");
  // The price is read before the purchase is moved into the prompt; after the move the parameter
  // can no longer be relied on.
  const int gold = purchase.price();
  prompt->purchase = std::move(purchase);
  prompt->onNoFun = std::move(onNo);
  prompt->type = YesNoInfo::TYPE_1;
  prompt->info = info;
  addWin(prompt);
  // Needs the purchase and the title in place: it asks the purchase whether an advert is offered
  // and appends its lines to the title.
  prompt->addCashGoldInfo(cash, gold);
  return prompt;
}

void WindowsLayer::addNextLevel() { addWin(View::create<NextLevel>()); }

void WindowsLayer::addSetWin() { addWin(View::create<SetWin>()); }

void WindowsLayer::addCJWin() { addWin(View::create<CJWin>()); }

void WindowsLayer::addTJWin() { addWin(View::create<TJWin>()); }

std::shared_ptr<InfoWin> WindowsLayer::addInfo(const std::string& text) {
  auto win = View::create<InfoWin>(text);
  addWin(win);
  return win;
}

void WindowsLayer::addErrorInfo(const std::string& text) { ErrorInfo::addWin(text); }

void WindowsLayer::connectOutlets() {
  GameOutlets::showError = [](const std::string& text) { ErrorInfo::addWin(text); };
  GameOutlets::storeWriteFailed = [](const std::string& text) { ErrorInfo::addWin(text); };
  GameOutlets::showNotice = [](const std::string& text) { windowsRoot()->addChild(View::create<ClickInfo>(text)); };
  GameOutlets::showInfo = [](const std::string& text) {
    // Without a current layer the notice is dropped.
    if (auto layer = current()) layer->addInfo(text);
  };
  GameOutlets::askYesNo = [](const std::string& text, std::function<void()> onYes) {
    if (auto layer = current()) {
      layer->addYesNoWin(text, std::move(onYes));
    } else {
      // A question still has to be put when no screen has a layer, or onYes could not run, so it
      // goes into the windows root.
      windowsRoot()->addChild(View::create<YesNoWin>(text, std::move(onYes)));
    }
  };
}

nlohmann::json WindowsLayer::windowNames() {
  nlohmann::json names = nlohmann::json::array();
  for (const auto& view : openViews())
    if (!isMessage(*view)) names.push_back(view->className);
  return names;
}

// Entry i holds the texts of name i in windowNames(), since both walk openViews() with the same
// filter. With a settings window, a floating notice and a help window open, both return two
// entries.
nlohmann::json WindowsLayer::windowTexts() {
  nlohmann::json all = nlohmann::json::array();
  for (const auto& view : openViews())
    if (!isMessage(*view)) all.push_back(textsOf(*view));
  return all;
}

// Each floating message gives one entry, read through its own text() and not by walking its
// display tree. The system root is not part of openViews(), so it is searched separately.
nlohmann::json WindowsLayer::messageTexts() {
  nlohmann::json texts = nlohmann::json::array();
  for (const auto& view : openViews()) {
    if (auto* info = dynamic_cast<const InfoWin*>(view.get())) texts.push_back(info->text());
    if (auto* error = dynamic_cast<const ErrorInfo*>(view.get())) texts.push_back(error->text());
  }
  // The identity check's messages float above everything, in the system root.
  for (const auto& view : WorldManage::system()->childList)
    if (auto* message = dynamic_cast<const TextView*>(view.get()); message && message->txt)
      texts.push_back(message->txt->text());
  return texts;
}
