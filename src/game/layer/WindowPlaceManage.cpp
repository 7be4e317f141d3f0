/*
 * Restores the desktop window's saved place and then registers a callback that supplies its
 * current place to the save store. Without a window it returns before touching the store.
 */
#include "game/layer/WindowPlaceManage.h"

#include <memory>

#include "game/gameData/LocalStoreManage.h"
#include "platform/runtime/DesktopWindow.h"
#include "platform/runtime/Runtime.h"

void WindowPlaceManage::init(LocalStoreManage& store) {
  pf::DesktopWindow* window = pf::Runtime::get().window();
  if (!window) return;
  if (auto saved = store.load(windowKey)) {
    if (auto place = pf::WindowPlacement::fromJson(*saved)) window->place(*place);
  }
  // A write after the window has gone keeps the last place it had.
  auto last = std::make_shared<pf::WindowPlacement>(window->placement());
  // The callback shares ownership of the last place, which therefore outlives this function. It
  // starts from the place after restoring and is refreshed at each write while a window exists.
  store.save(
      [last] {
        if (pf::DesktopWindow* now = pf::Runtime::get().window()) *last = now->placement();
        return last->toJson();
      },
      windowKey);
}
