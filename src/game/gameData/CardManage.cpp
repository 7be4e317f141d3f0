/*
 * Carries a level from the deal to the recorded result, working on the shared SystemData and
 * GameData and reporting to the table and the card views, which are skipped when they are gone. A
 * tap runs from onClick through addPair to addRemove and addRightClick, which asks the table for a
 * delayed cover test; onAllHitCard is that test and, once no table card is left, hands over to
 * endLevel. The left-over draws then count down in countLeft until recordResult runs. Undoable
 * moves push a record that addBackData later puts back. A fresh level needs init() before deal(),
 * and deal() before the opening draw.
 */
#include "game/gameData/CardManage.h"

#include <algorithm>
#include <cmath>

#include "framework/math/ArrayTool.h"
#include "game/gameData/CardCover.h"
#include "game/gameData/GameData.h"
#include "game/gameData/GameDataManage.h"
#include "game/gameData/GameOutlets.h"
#include "game/gameData/GameReset.h"
#include "game/gameData/LevelInProgress.h"
#include "game/gameData/LevelLayouts.h"
#include "game/gameData/LevelManage.h"
#include "platform/runtime/Runtime.h"

namespace {
// The holder is a function-local static, so it is built on the first call and does not depend on
// the initialization order of other globals.
GameSingleton<CardManage>& slot() {
  static GameSingleton<CardManage> s;
  return s;
}

// Cuts toward zero, so 3.7 gives 3 and -3.7 gives -3; rounding down would move negative layout
// positions and rotations by one more.
int cutToInt(double v) { return static_cast<int>(std::trunc(v)); }

}  // namespace

CardManage& CardManage::instance() { return slot().get(); }
std::shared_ptr<CardManage> CardManage::instancePtr() { return slot().shared(); }

int CardManage::rowY() const {
  auto v = views();
  return v ? v->bottomRowY() : 0;
}

// False from the moment the last table card is paired, which is earlier than isReady turning
// false: that waits for the delayed cover test. Draws and purchases check this, so none gets in
// between the two.
bool CardManage::playing() const { return !systemData().cleared; }

void CardManage::clearTable() {
  // The flag is set before the table is told, so a call to playing() from inside onTableCleared()
  // already answers false.
  systemData().cleared = true;
  if (auto t = table()) t->onTableCleared();
}

// ---- the deck ----

void CardManage::init() {
  GameData& data = gameData();
  pf::Random& random = pf::Runtime::get().random();
  list.clear();
  for (const std::string& suffix : type) {
    for (int rank = 1; rank <= 13; ++rank) {
      auto card = std::make_shared<CardData>();
      card->id = rank;
      card->name = std::to_string(rank) + suffix;
      // The product is cut to a whole number: 0.3 gives 0, 0.8 gives 1. onCardDataInit() later
      // takes the surplus lives off the dealt cards.
      card->hp = data.level >= lifeFromLevel ? static_cast<int>(random.next() * 2) : 0;
      card->keyID = data.nextKeyID();
      list.push_back(std::move(card));
    }
  }
  for (int i = 0; i < 2; ++i) list.push_back(getProp1());
  ArrayTool::setRandomArr(list);

  // Level 1's deck is rebuilt and its read position put back to the start together, and the
  // matches of undone draws are dropped, since they belong to the level played before.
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
  auto def = pf::Runtime::get().symbols().clipDefinition(LevelLayouts::layoutClip);
  int level = gameData().level;
  // Levels count from 1 and frames from 0, so this range check must come before the index below.
  // An empty result makes deal() end the level at once.
  if (!def || level < 1 || level > static_cast<int>(def->frames.size())) return positions;
  for (const pf::ChildSpec& child : def->frames[level - 1]) {
    positions.push_back({cutToInt(child.x), cutToInt(child.y), cutToInt(child.rotation)});
  }
  return positions;
}

std::shared_ptr<CardData> CardManage::getLevelCardData() {
  // Hands out a copy, so position, type and life set on the dealt card leave the template in
  // levelArray as it was.
  if (gameData().level == 1 && levelArrayNext_ < levelArray.size())
    return std::make_shared<CardData>(*levelArray[levelArrayNext_++]);
  return getCard();
}

// Taking a card only rotates the deck: its size stays the same and the 55th call brings the first
// card round again. The caller gets a new object, so a later change of rank or life never reaches
// the deck, and a copy of the order alone is enough to undo a draw.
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

std::shared_ptr<CardData> CardManage::getProp1() {
  auto joker = std::make_shared<CardData>();
  joker->id = CardData::jokerId;
  joker->name = std::to_string(CardData::jokerId);
  joker->keyID = gameData().nextKeyID();
  return joker;
}

// ---- the level start ----

void CardManage::startLevel() {
  gameData().exp = 0;
  init();
  LevelManage::init();
  SystemData::init();
  deal();
  // This draw goes through addOpenCard() too, so it counts as the first one towards the guaranteed
  // match. It has to follow deal(), which sets that counter to 0.
  addUserCardList(CardData::Type::placed);
  addAwardCard();
  LevelInProgress::instance().onStart();
  sendEvent(UI_STATE_CHANGE);
  saveLevel();
}

bool CardManage::resumeLevel() {
  if (!LevelInProgress::instance().resume()) return false;
  // The cards come from the store, not from a deal, so level 1's deck counts as used up.
  levelArrayNext_ = levelArray.size();
  SystemData& state = systemData();
  if (auto v = views()) {
    for (const auto& card : state.cardList) v->addCardIcon(*card);
    for (const auto& card : state.userCardList) v->addRowCard(*card);
  }
  if (auto t = table()) t->addAllHitCard(hitDelay);
  // A paid award whose successor was not chosen yet means the program ended in the pause between
  // the two. The next award is chosen now; otherwise the stored one is only shown again.
  if (state.awardPaid) {
    addAwardCard();
  } else if (auto t = table()) {
    t->addAwardCardList();
  }
  sendEvent(UI_STATE_CHANGE);
  return true;
}

void CardManage::finishLevel() {
  GameData& data = gameData();
  SystemData& state = systemData();
  // Still ready means endLevel() has not run, so countLeft is not set yet. If it has run,
  // countLeft holds what remains: with 5 draws of which 2 were counted, countAll() goes on with
  // the last 3.
  if (data.isReady) {
    data.isReady = false;
    state.countLeft = std::max(0, state.moreCardNum);
  }
  countAll();
}

void CardManage::saveLevel() { LevelInProgress::instance().save(); }

void CardManage::deal() {
  SystemData& state = systemData();
  state.cardXYList = getLevelDataArray();
  state.onLevelInit();
  for (const CardPosition& position : state.cardXYList) {
    auto card = getLevelCardData();
    if (!card) continue;
    card->x = position.x;
    card->y = position.y;
    card->rotation = position.rotation;
    card->type = CardData::Type::table;
    state.tempCardList.push_back(card);
  }
  // The lives are capped over the whole deal before any card is placed, so the views are given the
  // final life of each card.
  onCardDataInit();
  auto t = table();
  auto v = views();
  // Placing follows the layout order, which the cover test relies on: a later card lies above an
  // earlier one.
  for (const auto& card : state.tempCardList) {
    state.place(card);
    if (v) v->addCardIcon(*card);
  }
  // A layout without positions is over before it starts; its first cover test ends it.
  if (state.cardList.empty()) clearTable();
  if (t) t->addAllHitCard(hitDelay);
}

void CardManage::onCardDataInit() {
  SystemData& state = systemData();
  // Level 6 keeps 1 life, level 8 keeps 3, and level 15 and above keep 10. Below level 6 the
  // allowance is zero or negative, so no card keeps one.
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

// ---- the cover test ----

void CardManage::onShown(int serial) {
  // The report may arrive after the card was covered again; such a card must stay closed to taps,
  // so the late report is ignored.
  if (auto c = systemData().card(serial); c && !c->covered) c->shown = true;
  // A card that lands on the top of a pile covers the card below it.
  keepSelectionFree();
}

void CardManage::keepSelectionFree() {
  SystemData& state = systemData();
  // Serial 0 stands for no selection.
  if (state.myCardIcon == 0 || state.isFree(state.myCardIcon)) return;
  if (auto v = views()) v->setHighlight(state.myCardIcon, CardHighlight::Off);
  state.myCardIcon = 0;
}

void CardManage::onAllHitCard() {
  SystemData& state = systemData();
  auto v = views();
  // The verdicts match cardList index by index, so the list must not change between this call and
  // the loop.
  const std::vector<bool> covered = CardCover::covered(state.cardList);
  for (std::size_t i = 0; i < state.cardList.size(); ++i) {
    CardData& card = *state.cardList[i];
    card.covered = covered[i];
    // Only covered cards are reset here. A freed card stays unshown until its view reports through
    // onShown(), so it takes no tap while its back is still fading.
    if (card.covered) card.shown = false;
    if (v) v->addHit(card.serial, card.covered);
  }
  keepSelectionFree();
  if (!state.cardList.empty()) return;
  // Several delayed tests can find the table empty; the first one clears isReady in endLevel(),
  // and the later ones stop here, so the result is recorded once.
  if (!gameData().isReady) return;
  endLevel();
}

void CardManage::endLevel() {
  SystemData& state = systemData();
  gameData().isReady = false;
  state.countLeft = std::max(0, state.moreCardNum);
  auto t = table();
  if (!t) {
    // Without a table to pace the count, the draws are counted at once.
    countAll();
    return;
  }
  t->addNextLevel(state.countLeft);
  // With no draws left, no addMoreCardToScore() call will come to record the result, so it is done
  // here. Otherwise countLeft is saved, which lets finishLevel() pick up the count after a
  // restart.
  if (state.countLeft == 0) {
    recordResult();
  } else {
    saveLevel();
  }
}

void CardManage::countAll() {
  SystemData& state = systemData();
  // The loop below records the result through its last addMoreCardToScore() call, which also
  // brings countLeft to 0 and ends it. With nothing to count the loop would not run, so the result
  // is recorded directly.
  if (state.countLeft == 0) {
    recordResult();
    return;
  }
  while (state.countLeft > 0) addMoreCardToScore();
}

// ---- taps and pairs ----

bool CardManage::onClick(int serial) {
  SystemData& state = systemData();
  if (!state.isFree(serial)) return false;
  GameOutlets::sound("selectCard");
  // Clears a selection that is no longer free before it is read, so a covered card cannot be
  // paired.
  keepSelectionFree();
  auto tapped = state.card(serial);
  auto selected = state.card(state.myCardIcon);
  auto v = views();
  if (selected) {
    // This check must come before the rank comparison: a card has the same rank as itself and
    // would otherwise be paired with itself.
    if (selected == tapped) {
      if (v) v->setHighlight(serial, CardHighlight::Off);
      state.myCardIcon = 0;
      return true;
    }
    if (selected->isJoker() || tapped->isJoker() || selected->id == tapped->id) {
      addPair(*selected, *tapped);
      return true;
    }
    // The ranks differ, so the selection moves: with a 5 selected and a 9 tapped, the 9 ends up
    // selected and no combo is lost.
    if (v) v->setHighlight(selected->serial, CardHighlight::Off);
  }
  state.myCardIcon = serial;
  if (v) v->setHighlight(serial, CardHighlight::On);
  return true;
}

void CardManage::addPair(CardData& first, CardData& second) {
  SystemData& state = systemData();
  if (auto v = views()) v->setHighlight(second.serial, CardHighlight::On);
  // Recorded before anything changes, so the record holds both cards with their lives and the
  // combo, draws and progress from before the pair.
  addRecordData(RecordData::pair(first, second));
  const int firstX = first.x;
  addRemove(first, firstX);
  addRemove(second, firstX);
  state.myCardIcon = 0;
  // Only table cards count here; cards left in the bottom row do not keep the level open. The
  // level is closed before addRightClick() asks for the cover test that ends it.
  if (state.cardList.empty()) clearTable();
  addRightClick();
  saveLevel();
}

void CardManage::addRemove(CardData& card, int firstX) {
  auto v = views();
  // A life is spent instead of the card. If a 7 with a life is paired with a plain 7, the first
  // stays in play with hp 0 and only the second leaves.
  if (card.hp > 0) {
    GameOutlets::sound("boLi");
    card.hp = 0;
    if (v) {
      v->setHighlight(card.serial, CardHighlight::Off);
      v->onCardDataChange(card);
    }
    return;
  }
  SystemData& state = systemData();
  const int serial = card.serial;
  state.takeOut(serial);
  if (v) v->addRemove(serial, firstX);
}

void CardManage::addRightClick() {
  SystemData& state = systemData();
  GameData& data = gameData();
  // ljNum starts again at each award while comboRun goes on until a draw: six pairs in a row leave
  // ljNum at 2 and comboRun at 6.
  ++state.ljNum;
  ++state.ljNumMax;
  ++state.comboRun;
  data.setTJNumList(GameData::bestComboIndex, state.comboRun);
  if (state.ljNum >= comboForAward) {
    state.ljNum = 0;
    // The draws are added at once and the table only animates them. The flag is saved with the
    // move, so a restart before the next award is chosen does not pay this one again.
    state.awardPaid = true;
    state.addMoreCardNum(state.awardCardNum);
    if (auto t = table()) t->getAwardCard();
    GameOutlets::sound("lianJi");
  }
  data.setTJNumList(4, state.ljNumMax);
  GameOutlets::sound("selectFinish");
  addExp();
  sendEvent(UI_STATE_CHANGE);
  if (auto t = table()) t->addAllHitCard(pairHitDelay);
  data.addTJNumList(2);
}

// ---- draws, purchases and the award ----

void CardManage::addUserCardList(CardData::Type kind) {
  // The deck and the match counter are copied before getCard() and addOpenCard() move them; an
  // undo needs these earlier values.
  auto deckBefore = list;
  const int openBefore = userOpenCardNum;
  const int openMaxBefore = userOpenCardNumMax;
  auto v = views();
  std::vector<std::shared_ptr<CardData>> drawn;
  for (int i = 0; i < 2; ++i) {
    auto card = getCard();
    if (!card) return;
    card->x = slotX0 + slotStep * i;
    card->y = rowY();
    card->rotation = 0;
    card->type = kind;
    card->xyType = CardData::XyType::drawButton;
    card->hp = 0;
    systemData().place(card);
    if (v) v->addUserCard(*card);
    drawn.push_back(card);
  }
  // Only the first of the two cards can take on a matching rank. This comes after both are placed,
  // since the views must know the card before its change is shown.
  auto match = addOpenCard(*drawn[0]);
  if (kind == CardData::Type::drawn) {
    auto record = RecordData::placed({drawn[0]->serial, drawn[1]->serial});
    addRecordData(record);
    // addRecordData() has just stored the deck as it is after the draw, so it is replaced by the
    // earlier copy. The record is shared with the undo stack, so these late writes reach the
    // pushed one.
    record->cardList = deckBefore;
    record->userOpenCardNum = openBefore;
    record->userOpenCardNumMax = openMaxBefore;
    record->openMatch = std::move(match);
  }
}

void CardManage::drawOpenThreshold() {
  // Gives 2 for 0.0 and 6 for 0.99. The counter has to exceed this number, so with 2 the third
  // draw brings the match.
  userOpenCardNumMax = static_cast<int>(pf::Runtime::get().random().next() * 5 + 2);
}

std::optional<OpenCardMatch> CardManage::addOpenCard(CardData& first) {
  std::optional<OpenCardMatch> before;
  // Each draw takes one entry, even an empty one, so the stack stays in step with the undone draws
  // being repeated.
  if (!redoMatches_.empty()) {
    before = std::move(redoMatches_.back());
    redoMatches_.pop_back();
  }
  ++userOpenCardNum;
  if (userOpenCardNum <= userOpenCardNumMax) return std::nullopt;
  userOpenCardNum = 0;
  std::vector<std::shared_ptr<CardData>> faceUp = systemData().faceUpCards();
  std::shared_ptr<CardData> match;
  if (before) {
    for (const auto& card : faceUp)
      if (card->id == before->id && card->name == before->name) match = card;
  }
  if (match) {
    // The next threshold is repeated along with the rank, so undoing and drawing again does not
    // roll a new one.
    userOpenCardNumMax = before->nextMax;
  } else {
    drawOpenThreshold();
    // Without a face-up card there is nothing to match: the draw keeps its rank, and the count
    // starts over with the new threshold.
    if (faceUp.empty()) return std::nullopt;
    ArrayTool::setRandomArr(faceUp);
    match = faceUp.front();
  }
  first.id = match->id;
  first.name = match->name;
  if (auto v = views()) v->onCardDataChange(first);
  return OpenCardMatch{first.id, first.name, userOpenCardNumMax};
}

void CardManage::addBuyMoreCard() {
  SystemData& state = systemData();
  if (!playing() || state.moreCardNum <= 0) return;
  // The draw records its state first; the draw count and the combo change only afterwards, so an
  // undo gives both back.
  addUserCardList(CardData::Type::drawn);
  state.moreCardNum -= 1;
  state.ljNum = 0;
  state.comboRun = 0;
  sendEvent(UI_STATE_CHANGE);
  fadeSelection();
  GameOutlets::sound("selectCard");
  saveLevel();
}

void CardManage::fadeSelection() {
  SystemData& state = systemData();
  if (state.myCardIcon != 0)
    if (auto v = views()) v->setHighlight(state.myCardIcon, CardHighlight::FadeOut);
  state.myCardIcon = 0;
}

void CardManage::onBuyMoreCard() {
  if (!playing()) return;
  levelManage().onBuyMore();
  if (auto t = table()) t->addBoughtCards();
  systemData().addMoreCardNum(5);
  GameOutlets::sound("lianJi");
  sendEvent(UI_STATE_CHANGE);
}

void CardManage::onBuyProp1() {
  if (!playing()) return;
  levelManage().onBuyKing();
  auto joker = getProp1();
  joker->x = slotX0;
  joker->y = rowY();
  joker->type = CardData::Type::placed;
  joker->xyType = CardData::XyType::jokerButton;
  joker->hp = 0;
  // Placed before the record is made, because the record names the joker by the serial it gets
  // here.
  systemData().place(joker);
  if (auto v = views()) v->addPropCard(*joker);
  fadeSelection();
  addRecordData(RecordData::placed({joker->serial}));
  sendEvent(UI_STATE_CHANGE);
}

void CardManage::onBuyProp2() {
  if (!playing()) return;
  levelManage().onBuyBack();
  addBackData();
}

void CardManage::addAwardCard() {
  SystemData& state = systemData();
  state.awardCardNum = pf::Runtime::get().random().between(1, 3);
  if (auto t = table()) t->addAwardCardList();
  // A new award after the one paid is a change of the level in progress; the first is part of
  // its start.
  if (state.awardPaid) {
    state.awardPaid = false;
    saveLevel();
  }
}

void CardManage::addMoreCardToScore() {
  SystemData& state = systemData();
  state.moreCardNum -= 1;
  addExp();
  levelManage().addAwardGold();
  sendEvent(UI_STATE_CHANGE);
  // With countLeft at 2, the first call saves the level with 1 left and the second records the
  // result. The test for a positive count keeps it from going below 0.
  if (state.countLeft > 0 && --state.countLeft == 0) {
    recordResult();
  } else {
    saveLevel();
  }
}

void CardManage::recordResult() {
  GameData& data = gameData();
  if (auto level = data.myNextLevelDataParameter) {
    level->score = data.score;
    level->time = data.time;
    level->onResult();
    level->setStartLevel(getStarLevel());
  }
  // The stars held over all maps go into the same write as the result they count, so an end of
  // the program right after it cannot leave them behind.
  gameDataManage().onNextLevel();
  // The level is taken out of progress before the flush, so the write that holds the result no
  // longer holds a level to resume.
  LevelInProgress::instance().end();
  data.onFlush();
}

// ---- progress ----

void CardManage::addExp() {
  SystemData& state = systemData();
  GameData& data = gameData();
  const auto positions = state.cardXYList.size();
  // With no positions a pair is worth nothing rather than an undefined amount.
  if (positions == 0) return;
  // The progress is worked out from this count each time, not added up. With 20 positions and
  // expMax 100, each part is worth 3.5, and 20 parts give 70. Left-over draws add parts as well as
  // pairs.
  ++state.expNum;
  // A part is 0.7 of the bar over the positions. Whole parts times 7, divided once, keep every
  // sum exact: a bar that reaches 70, 85 or 100 shows exactly that and earns its star.
  const double exp = data.expMax * 7 * state.expNum / (10.0 * static_cast<double>(positions));
  data.exp = std::clamp(exp, 0.0, data.expMax);
}

int CardManage::getStarLevel() const {
  const GameData& data = gameData();
  // The highest step is tested first: 70 of 100 gives one star, 85 two and a full bar three.
  double ratio = data.exp / data.expMax;
  if (ratio >= 1) return 3;
  if (ratio >= 0.85) return 2;
  if (ratio >= 0.7) return 1;
  return 0;
}

// ---- undo ----

void CardManage::addRecordData(const std::shared_ptr<RecordData>& record) {
  if (!record) return;
  SystemData& state = systemData();
  // Must run before the move touches these values. A pair or a joker leaves the deck alone, so the
  // current list is right for them; a draw replaces it afterwards.
  record->ljNum = state.ljNum;
  record->comboRun = state.comboRun;
  record->moreCardNum = state.moreCardNum;
  record->cardList = list;
  record->exp = gameData().exp;
  record->expNum = state.expNum;
  state.recordListData.push_back(record);
}

void CardManage::addBackData() {
  SystemData& state = systemData();
  if (state.recordListData.empty()) return;
  auto v = views();
  if (state.myCardIcon != 0 && v) v->setHighlight(state.myCardIcon, CardHighlight::Off);
  state.myCardIcon = 0;

  auto record = state.recordListData.back();
  state.recordListData.pop_back();
  for (const CardData& before : record->arr) {
    // A card with a life that only lost it in the pair is still in play.
    if (auto stayed = state.card(before.serial)) {
      stayed->hp = before.hp;
      if (v) v->onCardDataChange(*stayed);
      continue;
    }
    // The card comes back as a new object with its old serial, so older records that name it still
    // find it.
    auto back = std::make_shared<CardData>(before);
    state.place(back);
    if (!v) continue;
    if (back->onTable()) {
      v->addCardIcon(*back);
    } else {
      v->addUserCard(*back);
    }
  }
  for (int serial : record->remvoeArray) {
    // The view is told only if the card was really taken out of the state.
    if (state.takeOut(serial) && v) v->removeUserCard(serial);
  }
  state.ljNum = record->ljNum;
  state.comboRun = record->comboRun;
  state.moreCardNum = record->moreCardNum;
  list = record->cardList;
  // Only a draw's record has the match counter filled in; undoing a pair or a joker leaves the
  // counter alone.
  if (record->userOpenCardNum >= 0) {
    userOpenCardNum = record->userOpenCardNum;
    userOpenCardNumMax = record->userOpenCardNumMax;
    // Pushed even when the draw had no match. After undoing draw B and then draw A, the next draw
    // takes A's entry and the one after it B's.
    redoMatches_.push_back(record->openMatch);
  }
  // Cards that returned or left change what is covered, so the verdicts have to be worked out
  // again.
  if (auto t = table()) t->addAllHitCard(hitDelay);
  gameData().exp = record->exp;
  state.expNum = record->expNum;
  sendEvent(UI_STATE_CHANGE);
}
