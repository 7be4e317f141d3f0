/*
 * Builds the purchases a prompt can offer and carries them out. Each factory pairs a price, read
 * once while the purchase is built, with an effect and a test that run only on demand. Both ways
 * of buying ask the test first, then charge gold or the advert allowance, and end in carryOut().
 */
#include "game/gameData/Purchase.h"

#include "game/gameData/BigLevelDataParameter.h"
#include "game/gameData/CardManage.h"
#include "game/gameData/GameData.h"
#include "game/gameData/LevelManage.h"
#include "game/gameData/NextLevelDataParameter.h"
#include "game/gameData/SXConfig.h"
#include "game/gameData/SystemData.h"

Purchase::Purchase(int price, std::function<void()> effect, std::function<bool()> available)
    : price_(price), effect_(std::move(effect)), available_(std::move(available)) {}

namespace {
bool playing() { return CardManage::instance().playing(); }
}  // namespace

Purchase Purchase::moreCards() {
  Purchase p(LevelManage::instance().morePrice, [] { CardManage::instance().onBuyMoreCard(); }, playing);
  p.inLevel_ = true;
  return p;
}

Purchase Purchase::joker() {
  Purchase p(LevelManage::instance().kingPrice, [] { CardManage::instance().onBuyProp1(); }, playing);
  p.inLevel_ = true;
  return p;
}

Purchase Purchase::undo() {
  Purchase p(LevelManage::instance().backPrice, [] { CardManage::instance().onBuyProp2(); },
             [] { return playing() && !SystemData::instance().recordListData.empty(); });
  p.inLevel_ = true;
  return p;
}

Purchase Purchase::level(std::shared_ptr<NextLevelDataParameter> level) {
  // Both lambdas hold the shared pointer by value, so the level record lives as long as the
  // purchase does.
  return Purchase(SXConfig::buyLevelPrice, [level] { GameData::instance().playLevel(level); },
                  [level] { return level && level->isUnlock(); });
}

Purchase Purchase::mapUnlock(std::shared_ptr<BigLevelDataParameter> map) {
  // The effect uses the map without a null test: both ways of buying ask the availability test
  // first, and it refuses null.
  return Purchase(SXConfig::mapUnlockPrice, [map] { map->isGoldLock = true; },
                  [map] { return map && map->isPreviousComplete(); });
}

Purchase& Purchase::then(std::function<void()> show) {
  show_ = std::move(show);
  return *this;
}

bool Purchase::offersAdvert() const {
  const GameData& data = GameData::instance();
  // At a price of 100, 99 gold offers the advert and 100 does not.
  return data.levelADNum <= 0 && data.gold < price_;
}

bool Purchase::buy() const {
  if (!available()) return false;
  // This call both checks and takes the gold, so nothing after it may refuse the purchase.
  if (!GameData::instance().isGold(price_, GameData::Take::yes)) return false;
  if (inLevel_) {
    LevelManage& level = LevelManage::instance();
    level.goldSpent = GameData::addSaturated(level.goldSpent, price_);
  }
  carryOut();
  return true;
}

bool Purchase::buyWithAdvert() const {
  GameData& data = GameData::instance();
  if (!available() || data.levelADNum > 0) return false;
  ++data.levelADNum;
  carryOut();
  return true;
}

void Purchase::carryOut() const {
  if (effect_) effect_();
  // Written after the effect, so that the saved state contains what was bought.
  GameData::instance().onFlush();
  if (show_) show_();
}
