#include "game/layer/LevelLock.h"

#include "framework/math/NumberTool.h"
#include "framework/mobile/AdDispatchEvent.h"
#include "game/gameData/Purchase.h"
#include "game/layer/LevelMap.h"

LevelLock::LevelLock(std::shared_ptr<BigLevelDataParameter> map, std::weak_ptr<LevelMap> owner)
    : ViewBody(symbolName), bigLevelData(std::move(map)), owner_(std::move(owner)) {
  if (auto field = getTxt("starLevelMc.starTxt"); field && bigLevelData)
    field->setText(bigLevelData->getUnlockLevelStarNumString());
  if (auto field = getBtnTxt("onUserUnLock")) field->setText(NumberTool::getGoldString(price));
  const bool offered = bigLevelData && bigLevelData->isPreviousComplete();
  if (auto button = getBtn("onUserUnLock")) button->visible = offered;
  // The line that offers the gold unlock goes with its button.
  if (auto tip = getTxt("unlockTip")) tip->visible = offered;
  addHandler("onUserUnLock", [this] { onUserUnLock(); });
  addMouseEvent();
}

void LevelLock::onUserUnLock() {
  if (!bigLevelData) return;
  std::weak_ptr<LevelMap> owner = owner_;
  auto unlock = Purchase::mapUnlock(bigLevelData).then([owner] {
    if (auto map = owner.lock()) map->onUserUnlock();  // removes this lock
  });
  if (!unlock.available()) return;
  // The shortage message is shown by the purchase; an interstitial advert follows it.
  if (!unlock.buy()) AdDispatchEvent::showChaPing();
}
