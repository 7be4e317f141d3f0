/*
 * Shows one achievement record and pays it out. Binding refreshes the record before drawing it,
 * and the collect handler draws again after paying, so text and button follow the record's state.
 */
#include "game/layer/ChengjiuItem.h"

#include "game/gameData/ChengjiuParameter.h"

ChengjiuItem::ChengjiuItem() : ItemCore(symbolName) {
  addHandler("onGet", [this] { onGet(); });
  addMouseEvent();
  // The row's words are short ("初出茅庐", "已完成"): a split one reads as two.
  if (auto text = bgMcTxt1()) text->setKeepChineseWords(true);
}

void ChengjiuItem::setItemData(const std::any& data) {
  const auto* record = std::any_cast<std::shared_ptr<ChengjiuParameter>>(&data);
  // A value of another type or a null record leaves the row as it was.
  if (!record || !*record) return;
  myData = *record;
  myData->upData();
  onStatus();
}

void ChengjiuItem::onStatus() {
  if (!myData || cleanedUp()) return;
  if (auto text = bgMcTxt1()) text->setHtmlText(myData->getItemInfo1());
  if (auto get = getBtn("onGet")) get->visible = myData->isGetAward();
}

void ChengjiuItem::onGet() {
  if (!myData || cleanedUp()) return;
  if (!myData->isGetAward()) return;
  myData->getAward();
  onStatus();
}
