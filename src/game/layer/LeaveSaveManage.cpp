#include "game/layer/LeaveSaveManage.h"

#include "game/gameData/LocalStoreManage.h"
#include "platform/runtime/Runtime.h"

LeaveSaveManage::LeaveSaveManage() {
  addEventListener(EXIT_GAME);
  addEventListener(KICK_EXIT_GAME);
  pf::Runtime& rt = pf::Runtime::get();
  runtime_ = rt.stagePtr();
  for (pf::AppEvent e : {pf::AppEvent::Quit, pf::AppEvent::Home, pf::AppEvent::Deactivate})
    appListeners_.push_back(rt.app().on(e, [this] { onSave(); }));
}

LeaveSaveManage::~LeaveSaveManage() { cleanup(); }

void LeaveSaveManage::onEvnet(const std::string& type) {
  if (type == EXIT_GAME || type == KICK_EXIT_GAME) onSave();
}

void LeaveSaveManage::cleanup() {
  // The notifications belong to the runtime we were made on; a later one never heard of us.
  if (!runtime_.expired()) {
    for (pf::ListenerId id : appListeners_) pf::Runtime::get().app().off(id);
  }
  appListeners_.clear();
  ManageCore::cleanup();
}

void LeaveSaveManage::onSave() {
  LocalStoreManage& store = LocalStoreManage::instance();
  if (store.isOpen()) store.flush();
}
