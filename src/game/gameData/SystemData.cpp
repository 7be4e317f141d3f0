/*
 * Keeps the level's cards in two lists and answers where a card is and whether it may be tapped.
 * place() appends a card to the list its onTable() selects and takeOut() removes it again, both
 * lists being searched by serial. The order of a list is the stacking order, so its end is the
 * top.
 */
#include "game/gameData/SystemData.h"

#include <algorithm>

#include "game/gameData/GameData.h"
#include "game/gameData/GameReset.h"

namespace {
GameSingleton<SystemData>& slot() {
  static GameSingleton<SystemData> s;
  return s;
}
}

SystemData& SystemData::instance() { return slot().get(); }
std::shared_ptr<SystemData> SystemData::instancePtr() { return slot().shared(); }
SystemData& SystemData::init() { return slot().renew(); }

void SystemData::onLevelInit() {
  GameData& data = gameData();
  data.exp = 0;
  data.expMax = 100;
  data.onLevelInit();
}

void SystemData::addMoreCardNum(int n) {
  // Summed in 64 bits so that a large n cannot overflow before the cap applies: 95 draws plus 10
  // give 100.
  long long sum = static_cast<long long>(moreCardNum) + n;
  moreCardNum = static_cast<int>(std::min<long long>(sum, moreCardNumMax));
}

std::shared_ptr<CardData> SystemData::card(int serial) const {
  for (const auto* cards : {&cardList, &userCardList})
    for (const auto& card : *cards)
      if (card->serial == serial) return card;
  return nullptr;
}

bool SystemData::isFree(int serial) const {
  if (cleared) return false;
  for (const auto& card : cardList)
    if (card->serial == serial) return !card->covered && card->shown;
  // A later entry with the same x lies higher. With two shown cards at indexes 2 and 5 of one
  // pile, only 5 is free; while 5 has not landed, 2 can still be taken.
  for (std::size_t i = 0; i < userCardList.size(); ++i) {
    const CardData& card = *userCardList[i];
    if (card.serial != serial) continue;
    if (!card.shown) return false;
    // Cards of one pile lie exactly on each other: only the top one that has landed is reached.
    for (std::size_t j = i + 1; j < userCardList.size(); ++j)
      if (userCardList[j]->shown && userCardList[j]->x == card.x) return false;
    return true;
  }
  return false;
}

std::vector<std::shared_ptr<CardData>> SystemData::faceUpCards() const {
  std::vector<std::shared_ptr<CardData>> out;
  for (const auto& card : cardList)
    if (!card->covered && card->shown) out.push_back(card);
  return out;
}

void SystemData::place(const std::shared_ptr<CardData>& card) {
  // Serial 0 marks a card not yet numbered. A card put back keeps its serial, so undo records that
  // name it still match.
  if (card->serial == 0) card->serial = gameData().nextKeyID();
  card->shown = false;
  card->covered = card->onTable();
  (card->onTable() ? cardList : userCardList).push_back(card);
}

std::shared_ptr<CardData> SystemData::takeOut(int serial) {
  for (auto* cards : {&cardList, &userCardList}) {
    auto it = std::find_if(cards->begin(), cards->end(), [serial](const auto& c) { return c->serial == serial; });
    if (it == cards->end()) continue;
    // The pointer is copied first, because erasing drops the list's own reference and invalidates
    // the iterator.
    auto card = *it;
    cards->erase(it);
    return card;
  }
  return nullptr;
}
