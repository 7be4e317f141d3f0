/*
 * Covers a locked map and offers its unlock for gold. The offer depends on the previous map being
 * complete, tested when the lock is built and again on the tap. A paid unlock is flagged in the
 * map's record, flushed, and then passed to the owning LevelMap.
 */
#include "game/layer/LevelLock.h"

#include "framework/math/NumberTool.h"
#include "framework/mobile/AdDispatchEvent.h"
#include "game/gameData/GameData.h"
#include "game/layer/LevelMap.h"

// The owner is held weakly because the map already owns this lock through myLock.
LevelLock::LevelLock(std::shared_ptr<BigLevelDataParameter> map, std::weak_ptr<LevelMap> owner)
    : ViewBody(symbolName), bigLevelData(std::move(map)), owner_(std::move(owner)) {
  if (auto field = getTxt("starLevelMc.starTxt"); field && bigLevelData)
    field->setText(bigLevelData->getUnlockLevelStarNumString());
  if (auto field = getBtnTxt("onUserUnLock")) field->setText(NumberTool::getGoldString(price));
  const bool offered = previousComplete();
  if (auto button = getBtn("onUserUnLock")) button->visible = offered;
  // The line that offers the gold unlock goes with its button.
  if (auto tip = getTxt("unlockTip")) tip->visible = offered;
  addHandler("onUserUnLock", [this] { onUserUnLock(); });
  addMouseEvent();
}

bool LevelLock::previousComplete() const {
  if (!bigLevelData) return false;
  // A map without a predecessor record gets false here, hence no gold offer.
  auto before = BigLevelDataParameter::getBigLevelData(bigLevelData->bigLevel - 1);
  return before && before->isLevelComplete();
}

void LevelLock::onUserUnLock() {
  if (!bigLevelData || !previousComplete()) return;
  GameData& data = gameData();
  if (!data.isGold(price, 1)) {  // the shortage message is shown by the record
    AdDispatchEvent::showChaPing();
    return;
  }
  bigLevelData->isGoldLock = true;
  // The flag is set before this call so that the same write carries it.
  data.onFlush();
  if (auto map = owner_.lock()) map->onUserUnlock();  // removes this lock
}
