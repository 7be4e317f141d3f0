/*
 * Connects the player, the rules and the pictures of one table. Button taps pass the ended()
 * check, then go to the rules directly or open a buy prompt; the rules answer through the
 * CardTable methods, which start effects, switch the award label or set timers that call the rules
 * back. Card views are handled by the icon list, which the rules receive together with the table
 * in onInit. Most entry points the rules use return early once the table is cleaned up.
 */
#include "game/layer/CardLayer.h"

#include <optional>
#include <vector>

#include "game/gameData/CardManage.h"
#include "game/gameData/GameData.h"
#include "game/gameData/LevelManage.h"
#include "game/gameData/Purchase.h"
#include "game/gameData/StateReport.h"
#include "game/gameData/SystemData.h"
#include "platform/assets/MessageCatalogue.h"
#include "platform/display/Clip.h"
#include "platform/runtime/Runtime.h"

namespace {
// A button's position in the table's space (the button bar btn lies inside the clip).
std::optional<pf::Point> buttonXY(const ViewContainer& view, const std::string& name) {
  // The sum moves the button out of the bar's space: a bar at (10, 700) with a button at (30, 110)
  // gives (40, 810). If either is missing the result is empty and the caller keeps the default
  // place.
  auto bar = view.btnButton();
  auto button = view.getBtn(name);
  if (!bar || !button) return std::nullopt;
  return pf::Point{bar->x + button->x, bar->y + button->y};
}
}  // namespace

CardLayer::CardLayer() : ViewBody(symbolName) {
  addHandler("onMoreCard", [this] { onMoreCard(); });
  addHandler("onProp1", [this] { onProp1(); });
  addHandler("onProp2", [this] { onProp2(); });
  addHandler("onExit", [this] { onExit(); });
  addMouseEvent();
  if (auto p = buttonXY(*this, "onMoreCard")) places_.draw = *p;
  if (auto p = buttonXY(*this, "onProp1")) places_.joker = *p;
  if (auto combo = getMc("ljMc")) places_.combo = {combo->x, combo->y};
  // The layers have to exist before the icon list and the effects, which are given them here.
  layer1 = addLayer();
  layer2 = addLayer();
  layer3 = addLayer();
  icons_ = std::make_shared<CardIconList>(layer1, layer2, places_);
  effects_ = std::make_unique<CardEffects>(layer1, layer3, places_);
  addEventListener(UI_STATE_CHANGE);
}

void CardLayer::init() {
  // The state report and the hook can outlive this table, so they hold it weakly; a strong pointer
  // would keep a table alive after it left the screen. self() needs an owning shared_ptr, which
  // does not exist yet in the constructor.
  std::weak_ptr<CardLayer> weak = self();
  StateReport::add("play", [weak]() -> nlohmann::json {
    auto table = weak.lock();
    if (!table || table->cleanedUp()) return nlohmann::json(nlohmann::json::value_t::discarded);
    return table->playState();
  });
  pf::Runtime::get().hooks().cardCenter = [weak](long key) -> std::optional<pf::Point> {
    auto table = weak.lock();
    if (!table || table->cleanedUp()) return std::nullopt;
    auto card = table->cardIcon(static_cast<int>(key));
    if (!card) return std::nullopt;
    pf::Rect r = card->cardBounds();
    return pf::Point{r.x + r.w / 2, r.y + r.h / 2};
  };
}

std::shared_ptr<CardLayer> CardLayer::self() { return std::static_pointer_cast<CardLayer>(shared_from_this()); }

bool CardLayer::ended() const { return systemData().cleared; }

// The layers are emptied and the table is set before any level starts, because the rules place
// their cards through icons_. Without resume, resumeLevel is not called at all; with it, a false
// result falls through to startLevel.
void CardLayer::onInit(bool resume) {
  if (cleanedUp()) return;
  layer1->removeAllChild(false);
  layer2->removeAllChild(false);
  cardManage().setTable(self(), icons_);
  if (!resume || !cardManage().resumeLevel()) cardManage().startLevel();
}

// ---- buttons ----

void CardLayer::onMoreCard() {
  if (ended()) return;
  if (systemData().moreCardNum > 0) {
    cardManage().addBuyMoreCard();
    return;
  }
  prompts_.askToBuy(pf::tr("增加5组牌"), Purchase::moreCards());
}

void CardLayer::onProp1() {
  if (ended()) return;
  prompts_.askToBuy(pf::tr("获得一个万能牌"), Purchase::joker());
}

void CardLayer::onProp2() {
  if (ended()) return;
  // Checked before the prompt, so the player is not asked to pay for an undo with nothing to take
  // back.
  if (systemData().recordListData.empty()) {
    CardPrompts::showMessage(pf::tr("没有可撤销的牌！"));
    return;
  }
  prompts_.askToBuy(pf::tr("撤销上次操作"), Purchase::undo());
}

void CardLayer::onExit() {
  if (ended()) return;
  CardPrompts::openSettings();
}

// ---- what the rules ask of the table ----

void CardLayer::addAllHitCard(int ms) {
  setTimeout(ms, [] { cardManage().onAllHitCard(); });
}

void CardLayer::addAwardCardList() {
  if (cleanedUp()) return;
  effects_->addAwardCardList(systemData().awardCardNum);
  if (auto label = getChild("awardTxt")) label->visible = systemData().awardCardNum > 0;
}

// The effect starts and the label goes at once, but the rules get addAwardCard only 2000 ms later.
void CardLayer::getAwardCard() {
  if (cleanedUp()) return;
  effects_->getAwardCard();
  if (auto label = getChild("awardTxt")) label->visible = false;
  setTimeout(awardRechooseDelay, [] { cardManage().addAwardCard(); });
}

void CardLayer::addBoughtCards() {
  if (!cleanedUp()) effects_->addBoughtCards();
}

void CardLayer::onEvnet(const std::string& type) {
  if (type == UI_STATE_CHANGE) onInfo();
}

void CardLayer::onInfo() {
  if (!cleanedUp()) counters_.onInfo();
}

void CardLayer::onTableCleared() {
  if (cleanedUp()) return;
  setMouseChildren(false);
  setMouseEnabled(false);
  prompts_.closeAll();
  // No chain is left to earn the bonus draws that waited for it.
  effects_->addAwardCardList(0);
  if (auto label = getChild("awardTxt")) label->visible = false;
}

// With 5 draws the count steps run at 0, 100, 200, 300 and 400 ms and the result opens at 5 * 200
// + 1000 = 2000 ms; with 0 draws it opens after 1000 ms. The count timers capture this, so they
// depend on being dropped with the table's cleanup.
void CardLayer::addNextLevel(int draws) {
  setTimeout(draws * windowDelayPerDraw + windowDelayBase, [] { CardPrompts::openResult(); });
  for (int i = 0; i < draws; ++i) setTimeout(i * countStepMs, [this] { addMoreCardToScore(); });
}

void CardLayer::addMoreCardToScore() {
  effects_->addCountCard();
  cardManage().addMoreCardToScore();
}

// ---- the state for the script driver ----

nlohmann::json CardLayer::playState() const {
  const SystemData& state = ManageCore::systemData();
  const GameData& data = ManageCore::gameData();
  const LevelManage& prices = ManageCore::levelManage();
  auto describe = [this](const std::vector<std::shared_ptr<CardData>>& cards) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& card : cards) {
      // A card without a live view is left out. Position and rotation come from the view, not the
      // card data, so a card in flight is reported where it is drawn, and one whose back is still
      // fading counts as covered.
      auto view = cardIcon(card->serial);
      if (!view) continue;
      list.push_back({{"key", card->serial},
                      {"rank", card->id},
                      {"x", view->x()},
                      {"y", view->y()},
                      {"rotation", view->rotation()},
                      {"covered", view->hasBack()},
                      {"life", card->hp > 0}});
    }
    return list;
  };
  // Serial 0 belongs to no card in play, so a myCardIcon of 0 is reported as null.
  nlohmann::json selected = nullptr;
  if (state.myCardIcon != 0) selected = state.myCardIcon;
  return {{"draws", state.moreCardNum},
          {"combo", state.ljNum},
          {"exp", data.exp},
          {"expMax", data.expMax},
          {"stars", ManageCore::cardManage().getStarLevel()},
          {"prices", {{"more", prices.morePrice}, {"joker", prices.kingPrice}, {"undo", prices.backPrice}}},
          {"table", describe(state.cardList)},
          {"bottom", describe(state.userCardList)},
          {"selected", selected},
          {"undo", state.recordListData.size()},
          {"award", state.awardCardNum},
          {"spent", prices.goldSpent},
          {"ended", state.cleared}};
}

