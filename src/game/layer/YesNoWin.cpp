/*
 * Answers a question by removing the window first and telling the result afterwards, through a
 * copied callback and an event.
 */
#include "game/layer/YesNoWin.h"

YesNoWin::YesNoWin(const std::string& text, std::function<void()> okFun, int, std::function<void()> noFun)
    : WinCore(symbolName), okFun(std::move(okFun)), noFun(std::move(noFun)) {
  if (auto field = bgMcTxt2()) field->setHtmlText(text);
  addHandler("onOK", [this] { onOK(); });
  addHandler("onNO", [this] { onNO(); });
  addMouseEvent();
}

void YesNoWin::onOK() {
  if (cleanedUp()) return;
  // Keeps the window alive past removeSelf(), because sendEvent() still runs on it.
  auto self = shared_from_this();
  auto fn = okFun;
  removeSelf();
  sendEvent("ok");
  if (fn) fn();
}

void YesNoWin::onNO() {
  if (cleanedUp()) return;
  auto self = shared_from_this();
  auto fn = noFun;
  removeSelf();
  if (fn) fn();
  sendEvent("no");
}
