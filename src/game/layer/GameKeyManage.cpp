#include "game/layer/GameKeyManage.h"

#include "game/layer/GameLayer.h"
#include "game/layer/RisingNotice.h"
#include "game/layer/TxtHelpWin.h"
#include "game/layer/WinCoreBase.h"
#include "game/layer/WindowsLayer.h"
#include "platform/app/AppEvents.h"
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
  pf::AppEvents& app = pf::Runtime::get().app();
  appListeners_.push_back(app.connect(pf::AppEvent::Back, [this] { onBack(); }));
  appListeners_.push_back(app.connect(pf::AppEvent::Menu, [this] { onBack(); }));
  appListeners_.push_back(app.connect(pf::AppEvent::Help, [this] { onHelp(); }));
}

GameKeyManage::~GameKeyManage() { cleanup(); }

void GameKeyManage::cleanup() {
  appListeners_.clear();
  ManageCore::cleanup();
}

void GameKeyManage::onBack() {
  // The windows root lies above every screen's windows (the gold break among them).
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
