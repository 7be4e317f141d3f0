#include "game/layer/GameKeyManage.h"

#include "game/layer/GameLayer.h"
#include "game/layer/RisingNotice.h"
#include "game/layer/TxtHelpWin.h"
#include "game/layer/WinCoreBase.h"
#include "game/layer/WindowsLayer.h"
#include "platform/native/ExtensionHost.h"
#include "platform/runtime/Runtime.h"

namespace {

// The window the back key answers in `windows` (bottom to top): the topmost that is open.
// Floating messages are not windows, and a window sliding out has been closed already.
ViewBody* topWindow(const std::vector<std::shared_ptr<View>>& windows) {
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    View* view = it->get();
    if (dynamic_cast<RisingNotice*>(view) || view->cleanedUp()) continue;
    if (auto* win = dynamic_cast<WinCoreBase*>(view); win && win->closing()) continue;
    if (auto* body = dynamic_cast<ViewBody*>(view)) return body;
  }
  return nullptr;
}

}  // namespace

GameKeyManage::GameKeyManage() {
  pf::Runtime& rt = pf::Runtime::get();
  runtime_ = rt.stagePtr();
  appListeners_.push_back(rt.app().on(pf::AppEvent::Back, [this] { onBack(); }));
  appListeners_.push_back(rt.app().on(pf::AppEvent::Menu, [this] { onBack(); }));
  appListeners_.push_back(rt.app().on(pf::AppEvent::Help, [this] { onHelp(); }));
}

GameKeyManage::~GameKeyManage() { cleanup(); }

void GameKeyManage::cleanup() {
  // The notifications belong to the runtime we were made on; a later one never heard of us.
  if (!runtime_.expired()) {
    for (pf::ListenerId id : appListeners_) pf::Runtime::get().app().off(id);
  }
  appListeners_.clear();
  ManageCore::cleanup();
}

void GameKeyManage::onBack() {
  pf::ExtensionHost& extensions = pf::Runtime::get().extensions();
  if (extensions.advertShowing()) {
    extensions.answerAdvert(false);
    return;
  }
  // The windows root lies above every screen's windows.
  if (auto* win = topWindow(WindowsLayer::windowsRoot()->childList)) {
    win->onBackKey();
    return;
  }
  if (auto layer = WindowsLayer::current()) {
    if (auto* win = topWindow(layer->childList)) {
      win->onBackKey();
      return;
    }
  }
  if (GameLayer::exists()) GameLayer::instance().onBackKey();
}

void GameKeyManage::onHelp() { TxtHelpWin::open(1); }
