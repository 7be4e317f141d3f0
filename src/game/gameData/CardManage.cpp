#include "game/gameData/CardManage.h"

#include <algorithm>
#include <cmath>

#include "framework/math/ArrayTool.h"
#include "game/gameData/GameData.h"
#include "game/gameData/GameOutlets.h"
#include "game/gameData/GameReset.h"
#include "platform/runtime/Runtime.h"

namespace {
GameSingleton<CardManage>& slot() {
  static GameSingleton<CardManage> s;
  return s;
}

std::shared_ptr<CardData> copyOf(const CardData& card) { return std::make_shared<CardData>(card); }

int cutToInt(double v) { return static_cast<int>(std::trunc(v)); }
}  // namespace

CardManage& CardManage::instance() { return slot().get(); }
std::shared_ptr<CardManage> CardManage::instancePtr() { return slot().shared(); }

void CardManage::init() {
  GameData& data = gameData();
  pf::Random& random = pf::Runtime::get().random();
  list.clear();
  for (const std::string& suffix : type) {
    for (int rank = 1; rank <= 13; ++rank) {
      auto card = std::make_shared<CardData>();
      card->id = rank;
      card->name = std::to_string(rank) + suffix;
      card->hp = data.level >= lifeFromLevel ? static_cast<int>(random.next() * 2) : 0;
      card->keyID = ++data.keyID;
      list.push_back(std::move(card));
    }
  }
  for (int i = 0; i < 2; ++i) {
    auto joker = getProp1();
    joker->keyID = ++data.keyID;
    list.push_back(std::move(joker));
  }
  ArrayTool::setRandomArr(list);

  levelArray.clear();
  levelArrayNext_ = 0;
  redoMatches_.clear();
  for (int rank : {1, 1, 2, 2, 3, 3, 4, 4}) {
    auto card = std::make_shared<CardData>();
    card->id = rank;
    card->name = std::to_string(rank);
    levelArray.push_back(std::move(card));
  }
}

std::vector<CardPosition> CardManage::getLevelDataArray() const {
  std::vector<CardPosition> positions;
  auto def = pf::Runtime::get().symbols().clipDefinition(layoutClip);
  int level = gameData().level;
  if (!def || level < 1 || level > static_cast<int>(def->frames.size())) return positions;
  for (const pf::ChildSpec& child : def->frames[level - 1]) {
    positions.push_back({cutToInt(child.x), cutToInt(child.y), cutToInt(child.rotation)});
  }
  return positions;
}

std::shared_ptr<CardData> CardManage::getLevelCardData() {
  if (gameData().level == 1 && levelArrayNext_ < levelArray.size()) return copyOf(*levelArray[levelArrayNext_++]);
  return getCard();
}

std::shared_ptr<CardData> CardManage::getCard() {
  if (list.empty()) return nullptr;
  auto front = list.front();
  list.erase(list.begin());
  list.push_back(front);
  auto card = std::make_shared<CardData>();
  card->id = front->id;
  card->name = front->name;
  card->keyID = front->keyID;
  card->hp = front->hp;
  return card;
}

void CardManage::onCardDataInit() {
  SystemData& state = systemData();
  int allowance = std::min(gameData().level - 5, maxLives);
  int kept = 0;
  for (const auto& card : state.tempCardList) {
    if (!card || card->hp <= 0) continue;
    if (kept < allowance) {
      ++kept;
    } else {
      card->hp = 0;
    }
  }
  userOpenCardNum = 0;
  drawOpenThreshold();
}

void CardManage::drawOpenThreshold() {
  userOpenCardNumMax = static_cast<int>(pf::Runtime::get().random().next() * 5 + 2);
}

std::optional<OpenCardMatch> CardManage::addOpenCard(const CardViewPtr& first, const CardViewPtr&) {
  std::optional<OpenCardMatch> before;
  if (!redoMatches_.empty()) {
    before = std::move(redoMatches_.back());
    redoMatches_.pop_back();
  }
  ++userOpenCardNum;
  if (userOpenCardNum <= userOpenCardNumMax) return std::nullopt;
  userOpenCardNum = 0;
  std::vector<CardViewPtr> faceUp;
  for (const auto& view : systemData().cardList) {
    if (view && !view->hasBack() && view->card()) faceUp.push_back(view);
  }
  CardViewPtr match;
  if (before) {
    for (const auto& view : faceUp) {
      if (view->card()->id == before->id && view->card()->name == before->name) match = view;
    }
  }
  if (match) {
    userOpenCardNumMax = before->nextMax;
  } else {
    drawOpenThreshold();
    if (faceUp.empty()) return std::nullopt;
    ArrayTool::setRandomArr(faceUp);
    match = faceUp.front();
  }
  if (!first || !first->card()) return std::nullopt;
  const auto& drawn = first->card();
  drawn->id = match->card()->id;
  drawn->name = match->card()->name;
  first->onCardDataChange();
  return OpenCardMatch{drawn->id, drawn->name, userOpenCardNumMax};
}

void CardManage::addRightClick() {
  SystemData& state = systemData();
  GameData& data = gameData();
  ++state.ljNum;
  ++state.ljNumMax;
  if (state.ljNum >= comboForAward) {
    state.ljNum = 0;
    if (auto t = table()) t->getAwardCard();
  }
  data.setTJNumList(4, state.ljNumMax);
  GameOutlets::sound("selectFinish");
  addExp();
  sendEvent(UI_STATE_CHANGE);
  if (auto t = table()) t->addAllHitCard(1000);
  data.addTJNumList(2);
}

void CardManage::addExp() {
  GameData& data = gameData();
  const auto positions = systemData().cardXYList.size();
  // With no positions a pair is worth nothing rather than an undefined amount.
  if (positions == 0) return;
  data.addExp(data.expMax / static_cast<double>(positions) * 0.7);
}

int CardManage::getStarLevel() const {
  const GameData& data = gameData();
  double ratio = data.exp / data.expMax;
  if (ratio >= 1) return 3;
  if (ratio >= 0.85) return 2;
  if (ratio >= 0.7) return 1;
  return 0;
}

void CardManage::addRecordData(const std::shared_ptr<RecordData>& record) {
  if (!record) return;
  SystemData& state = systemData();
  record->ljNum = state.ljNum;
  record->moreCardNum = state.moreCardNum;
  record->cardList = list;
  record->exp = gameData().exp;
  state.recordListData.push_back(record);
}

void CardManage::addBackData() {
  SystemData& state = systemData();
  if (state.recordListData.empty()) return;
  if (auto selected = state.myCardIcon.lock()) selected->unselect();
  state.myCardIcon.reset();

  auto record = state.recordListData.back();
  state.recordListData.pop_back();
  auto t = table();

  for (std::size_t i = 0; i < record->arr.size(); ++i) {
    const auto& before = record->arr[i];
    if (!before) continue;
    auto live = i < record->arrSource.size() && record->arrSource[i] ? record->arrSource[i] : copyOf(*before);
    live->hp = before->hp;
    // A card that had a life only lost it in the pair and is still on the table.
    CardViewPtr stayed;
    if (before->hp > 0) {
      for (const auto& view : state.cardList) {
        if (view && view->card() == live) stayed = view;
      }
    }
    if (stayed) {
      stayed->onCardDataChange();
    } else if (t) {
      t->addBackUserCard(live);
    }
  }
  for (const auto& view : record->remvoeArray) {
    if (view && t) t->removeUserCard(view);
  }
  state.ljNum = record->ljNum;
  state.moreCardNum = record->moreCardNum;
  list = record->cardList;
  if (record->userOpenCardNum >= 0) {
    userOpenCardNum = record->userOpenCardNum;
    userOpenCardNumMax = record->userOpenCardNumMax;
    redoMatches_.push_back(record->openMatch);
  }
  if (t) t->addAllHitCard(300);
  gameData().exp = record->exp;
  sendEvent(UI_STATE_CHANGE);
}

std::shared_ptr<CardData> CardManage::getProp1() {
  auto joker = std::make_shared<CardData>();
  joker->id = CardData::jokerId;
  joker->name = std::to_string(CardData::jokerId);
  joker->keyID = ++gameData().keyID;
  return joker;
}
