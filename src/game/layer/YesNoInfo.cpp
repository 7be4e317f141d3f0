/*
 * Shows a price and turns OK into either a gold purchase or a request for an advert.
 * addCashGoldInfo() settles which by setting isNoGold, onOK() acts on it, and a watched advert
 * comes back through advertWatchedAction() to onAdvertWatched().
 */
#include "game/layer/YesNoInfo.h"

#include "framework/math/NumberTool.h"
#include "framework/math/TxtColor.h"
#include "game/gameData/AdAwardManage.h"
#include "game/gameData/GameData.h"

YesNoInfo::YesNoInfo(const std::string& text) : ViewBody(symbolName), info(text) {
  addBackGround(kBackgroundAlpha, 0);
  if (auto field = bgMcTxt2()) field->setHtmlText(info);
  addHandler("onOK", [this] { onOK(); });
  addHandler("onNO", [this] { onNO(); });
  addMouseEvent();
}

void YesNoInfo::addCashGoldInfo(int cashPrice, int goldPrice) {
  cash = cashPrice;
  gold = goldPrice;
  // Appends to the text already there, so the title must be set first and each further call would
  // add another price line.
  info += "\r" + TxtColor::getR(pf::tr(costText, NumberTool::getPriceString(gold)));
  if (purchase && purchase->offersAdvert()) {
    gameData().isGold(gold, GameData::Take::no);  // the not-enough-gold message, at once
    isNoGold = 1;
    info += "\r" + pf::tr(advertText);
  }
  if (auto field = bgMcTxt2()) field->setHtmlText(info);
}

void YesNoInfo::onOK() {
  if (cleanedUp() || !purchase) return;
  if (isNoGold == 1) {
    requestAdvert();
    return;
  }
  auto self = shared_from_this();
  // A purchase that can no longer be made (the level is over) closes its prompt unbought.
  if (!purchase->available() || purchase->buy()) removeSelf();
}

void YesNoInfo::onNO() {
  if (cleanedUp()) return;
  auto self = shared_from_this();
  // A copy, so the callback stays intact while it runs even if it changes onNoFun.
  auto fn = onNoFun;
  if (fn) {
    fn();
  } else {
    sendEvent("no_info");
  }
  removeSelf();
}

void YesNoInfo::onAdvertWatched() {
  if (cleanedUp() || !purchase) return;
  auto self = shared_from_this();
  // The prompt closes only if the purchase reports success; otherwise it stays open.
  if (purchase->buyWithAdvert()) removeSelf();
}

// The weak pointer lets a pending advert outlast the prompt without keeping it alive. The second
// test catches a prompt that is closed but still held elsewhere.
std::function<void()> YesNoInfo::advertWatchedAction() {
  std::weak_ptr<View> weak = weak_from_this();
  return [weak] {
    auto prompt = std::static_pointer_cast<YesNoInfo>(weak.lock());
    if (prompt && !prompt->cleanedUp()) prompt->onAdvertWatched();
  };
}

void YesNoInfo::requestAdvert() {
  // The action acts only while this prompt is open: the manager checks the life token.
  AdAwardManage::instance().onGiftAD(advertWatchedAction(), lifeToken());
}

void YesNoInfo::removeSelf() {
  auto self = shared_from_this();
  removeAllChild(true);
}
