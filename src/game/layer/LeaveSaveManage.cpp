/*
 * Leads two bus events and three application events to onSave, which flushes the store only while
 * it is open.
 */
#include "game/layer/LeaveSaveManage.h"

#include "game/gameData/LocalStoreManage.h"
#include "platform/app/AppEvents.h"
#include "platform/runtime/Runtime.h"

LeaveSaveManage::LeaveSaveManage() {
  addEventListener(EXIT_GAME);
  addEventListener(KICK_EXIT_GAME);
  pf::AppEvents& app = pf::Runtime::get().app();
  for (pf::AppEvent e : {pf::AppEvent::Quit, pf::AppEvent::Home, pf::AppEvent::Deactivate})
    appListeners_.push_back(app.connect(e, [this] { onSave(); }));
}

// Main calls cleanup before it drops the object, so cleanup runs twice and has to bear that.
LeaveSaveManage::~LeaveSaveManage() { cleanup(); }

void LeaveSaveManage::onEvnet(const std::string& type) {
  if (type == EXIT_GAME || type == KICK_EXIT_GAME) onSave();
}

void LeaveSaveManage::cleanup() {
  // The callbacks capture a bare this, so their connections must not outlive the object.
  appListeners_.clear();
  ManageCore::cleanup();
}

void LeaveSaveManage::onSave() {
  LocalStoreManage& store = LocalStoreManage::instance();
  if (store.isOpen()) store.flush();
}
