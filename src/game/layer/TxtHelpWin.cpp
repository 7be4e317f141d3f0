/*
 * Shows a numbered help text that is loaded while the window is already on screen. The constructor
 * sets up the loader and starts the read; the completion callback then puts the translated text
 * into the field. Closing goes through cleanup, which also ends the loader.
 */
#include "game/layer/TxtHelpWin.h"

#include "framework/loader/AssetLibraryManage.h"
#include "game/layer/WindowsLayer.h"
#include "platform/assets/MessageCatalogue.h"
#include "platform/display/TextField.h"

TxtHelpWin::TxtHelpWin(int n) : ViewBody(symbolName), n_(n) {
  addHandler("onExit", [this] { onExit(); });
  addMouseEvent();
  myLoadMessage = std::make_unique<LoadMessage>();
  myLoadMessage->setURL(helpPath(n_));
  // The callback reads members of this window, so it is wrapped in guard and checks the loader and
  // its data again before use.
  myLoadMessage->onCompleteFunction = guard([this] {
    if (!myLoadMessage || !myLoadMessage->data) return;
    if (auto field = getTxt("infoTxt")) field->setText(pf::MessageCatalogue::translateLines(*myLoadMessage->data));
  });
  // A missing text leaves the clip's own text; the window still closes.
  myLoadMessage->onErrorFunction = [] {};
  // Started last, so both callbacks are in place whenever the read ends.
  myLoadMessage->sendTextString();
}

std::string TxtHelpWin::helpPath(int n) {
  return AssetLibraryManage::assetsHead + "data/help" + std::to_string(n) + ".txt";
}

std::shared_ptr<TxtHelpWin> TxtHelpWin::open(int n) {
  const auto& root = WindowsLayer::windowsRoot();
  // The number is not compared: open(2) while help text 1 is showing returns that window
  // unchanged.
  for (const auto& view : root->childList)
    if (auto open = std::dynamic_pointer_cast<TxtHelpWin>(view); open && !open->cleanedUp()) return open;
  auto win = View::create<TxtHelpWin>(n);
  root->addChild(win);
  return win;
}

void TxtHelpWin::onExit() {
  if (cleanedUp()) return;
  auto self = shared_from_this();
  removeAllChild(true);
}

// The loader is stopped before the base tears the view down, and the early return makes a second
// call harmless.
void TxtHelpWin::cleanup() {
  if (cleanedUp()) return;
  if (myLoadMessage) myLoadMessage->cleanup();
  ViewBody::cleanup();
  myLoadMessage.reset();
}
