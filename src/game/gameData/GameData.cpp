#include "game/gameData/GameData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "framework/core/EventCore.h"
#include "framework/math/NumberTool.h"
#include "game/gameData/GameOutlets.h"
#include "game/gameData/GameReset.h"
#include "game/gameData/LevelInProgress.h"
#include "game/gameData/LocalStoreManage.h"
#include "platform/assets/MessageCatalogue.h"

namespace {
GameSingleton<GameData>& slot() {
  static GameSingleton<GameData> s;
  return s;
}
// Far beyond any index the game uses; keeps a broken caller from growing a list without bound.
constexpr int maxListIndex = 10000;
}  // namespace

GameData& GameData::instance() { return slot().get(); }
std::shared_ptr<GameData> GameData::instancePtr() { return slot().shared(); }

// isNewGame turns true at the first play and is saved, so it really marks a game already begun:
// later calls keep the progress and only run onDataInit().
void GameData::onPlay() {
  if (!isNewGame) {
    isNewGame = true;
    onNewGame();
  }
  onDataInit();
}

void GameData::onNewGame() {
  // A new game has no level in progress.
  LevelInProgress::instance().end();
  isReady = true;
  tjNumList.clear();
  chengData.clear();
  gold = 10000;
  isContinue = true;
  score = 0;
  level = 1;
  time = 0;
  bigLevelMax = 5;
  levelData.clear();
  for (int i = 0; i < 5; ++i) levelData.push_back(BigLevelDataParameter::getData(i));
}

void GameData::onLevelInit() {
  exp = 0;
  isReady = true;
}

// With 100 gold, an amount of -30 leaves 70, adds 30 to the spent counter and leaves the peak as
// it was. An amount of 0 touches neither the earned nor the spent counter but still sends the
// event.
void GameData::addGold(int amount) {
  gold = addSaturated(gold, amount);
  if (amount > 0) addTJNumList(goldEarnedIndex, amount);
  // Negated in 64 bits: the most negative amount has no positive int.
  if (amount < 0)
    addTJNumList(goldSpentIndex, static_cast<int>(std::min<std::int64_t>(-static_cast<std::int64_t>(amount),
                                                                         std::numeric_limits<int>::max())));
  EventCore::instance().sendEvent(EventCore::UI_STATE_CHANGE);
  // The one gold paid on every timer tick stays silent.
  if (amount > 1) GameOutlets::sound("getGold");
  setTJNumList(5, gold);
}

bool GameData::isGold(int price, Take take) {
  if (gold >= price) {
    if (take == Take::yes) addGold(-price);
    return true;
  }
  GameOutlets::error(pf::tr("金币不足！需：%s", NumberTool::getGoldString(price)));
  return false;
}

void GameData::onFlush() { LocalStoreManage::instance().flush(); }

int GameData::entry(const SparseIntList& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return 0;
  return list[index].value_or(0);
}

// Writing index 3 into an empty list makes four entries, the first three absent. An index outside
// 0..maxListIndex is ignored without a word.
void GameData::setEntry(SparseIntList& list, int index, int value) {
  if (index < 0 || index > maxListIndex) return;
  if (index >= static_cast<int>(list.size())) list.resize(index + 1);
  list[index] = value;
}

int GameData::getTJNum(int index) const { return entry(tjNumList, index); }

void GameData::addTJNumList(int index) { addTJNumList(index, 1); }

void GameData::addTJNumList(int index, int amount) { setEntry(tjNumList, index, addSaturated(getTJNum(index), amount)); }

int GameData::nextKeyID() {
  keyID = addSaturated(keyID, 1);
  return keyID;
}

// Keeps a maximum: a lower value is dropped. A counter that may fall has to be written with
// setEntry().
void GameData::setTJNumList(int index, int value) {
  if (value > getTJNum(index)) setEntry(tjNumList, index, value);
}

// bigLevel counts from 1 and the lookup from 0. Call this before onSelectLevel(), which takes the
// level from the map chosen here.
void GameData::setBigLevelData() { myBigLevelDataParameter = BigLevelDataParameter::getBigLevelData(bigLevel - 1); }

void GameData::playLevel(const std::shared_ptr<NextLevelDataParameter>& level) {
  if (!level) return;
  myNextLevelDataParameter = level;
  this->level = level->getLevelID();
  bigLevel = level->bigLevel + 1;
}

void GameData::onSelectLevel() {
  myNextLevelDataParameter = myBigLevelDataParameter ? myBigLevelDataParameter->getLastLevel() : nullptr;
}

void GameData::bindFields(FieldBinder& b) {
  GameDataCore::bindFields(b);
  const int maps = static_cast<int>(BigLevelDataParameter::unlockStars.size());
  b.field("gold", gold, 0);
  b.field("level", level, 1, maps * BigLevelDataParameter::levelsPerMap);
  // No range here: loadData() clamps the number afterwards, so one that is too high becomes the
  // last map instead of being skipped.
  b.field("bigLevel", bigLevel);
  b.field("bigLevelMax", bigLevelMax, 1, maps);
  b.field("exp", exp);
  b.field("expMax", expMax);
  b.field("isReady", isReady);
  b.field("keyID", keyID, 0, maxKeyID);
  b.field("tjNumList", tjNumList);
  b.field("chengData", chengData);
  b.field("levelADNum", levelADNum, 0);
  b.field("isNewGame", isNewGame);
  b.field("isContinue", isContinue);
  b.field("time", time, 0);
  b.field("score", score);
  b.field("levelTotal", levelTotal, 0);
}

// When the saved record brings a map list, the old map records are replaced.
// myBigLevelDataParameter and myNextLevelDataParameter keep pointing at the old ones until
// setBigLevelData() and onSelectLevel() run again.
void GameData::loadData(const nlohmann::json& saved) {
  GameDataCore::loadData(saved);
  loadArrayClassData(levelData, "levelData", saved, BigLevelDataParameter::unlockStars.size());
  // A map without a saved record is a map never played: it keeps its place among the maps, and a
  // record that lost maps (or never had them) gets them fresh, so every screen finds all five.
  fillMissing(levelData, BigLevelDataParameter::unlockStars.size(), BigLevelDataParameter::getData);
  // Runs after fillMissing(), since a null entry would be dereferenced here.
  for (std::size_t i = 0; i < levelData.size(); ++i) levelData[i]->setPlace(static_cast<int>(i));
  // A damaged record may name a map that does not exist; the level select would show nothing.
  bigLevel = std::clamp(bigLevel, 1, static_cast<int>(levelData.size()));
}

nlohmann::json GameData::toJson() const {
  nlohmann::json out = GameDataCore::toJson();
  // The binder has no visit for lists of records, so the maps are added by hand, under the same
  // key that loadData() reads.
  out["levelData"] = arrayToJson(levelData);
  return out;
}
