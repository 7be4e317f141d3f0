#include "game/layer/CardLayer.h"

#include <algorithm>
#include <optional>

#include "framework/effect/TweenManage.h"
#include "framework/math/NumberTool.h"
#include "game/gameData/CardManage.h"
#include "game/gameData/GameData.h"
#include "game/gameData/LevelManage.h"
#include "game/gameData/MusicData.h"
#include "game/gameData/RecordData.h"
#include "game/gameData/SystemData.h"
#include "game/layer/StateReport.h"
#include "game/layer/WindowsLayer.h"
#include "platform/assets/MessageCatalogue.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Runtime.h"

namespace {
// A button's position in the table's space (the button bar btn lies inside the clip).
std::optional<pf::Point> buttonXY(const ViewContainer& view, const std::string& name) {
  auto bar = view.btnButton();
  auto button = view.getBtn(name);
  if (!bar || !button) return std::nullopt;
  return pf::Point{bar->x + button->x, bar->y + button->y};
}

// The card views in `layer` that `keep` accepts and that are not leaving, bottom to top.
template <class Keep>
std::vector<std::shared_ptr<CardIcon>> cardsIn(const std::shared_ptr<ViewBody>& layer, Keep keep) {
  std::vector<std::shared_ptr<CardIcon>> cards;
  if (!layer) return cards;
  for (const auto& child : layer->childList) {
    auto card = std::dynamic_pointer_cast<CardIcon>(child);
    if (card && keep(*card) && !card->leaving()) cards.push_back(card);
  }
  // Children are listed in order of addition; show order is what "on top" means.
  std::stable_sort(cards.begin(), cards.end(), [&layer](const auto& a, const auto& b) {
    return layer->myClip->getChildIndex(a->myClip.get()) < layer->myClip->getChildIndex(b->myClip.get());
  });
  return cards;
}
}  // namespace

CardLayer::CardLayer() : ViewBody(symbolName) {
  addHandler("onMoreCard", [this] { onMoreCard(); });
  addHandler("onProp1", [this] { onProp1(); });
  addHandler("onProp2", [this] { onProp2(); });
  addHandler("onExit", [this] { onExit(); });
  addMouseEvent();
  if (auto p = buttonXY(*this, "onMoreCard")) drawXY_ = *p;
  if (auto p = buttonXY(*this, "onProp1")) jokerXY_ = *p;
  if (auto combo = getMc("ljMc")) comboXY_ = {combo->x, combo->y};
  layer1 = addLayer();
  layer2 = addLayer();
  layer3 = addLayer();
  addEventListener(UI_STATE_CHANGE);
}

void CardLayer::init() {
  cardManage().setTable(self());
  std::weak_ptr<CardLayer> weak = self();
  StateReport::add("play", [weak]() -> nlohmann::json {
    auto table = weak.lock();
    if (!table || table->cleanedUp()) return nlohmann::json(nlohmann::json::value_t::discarded);
    return table->playState();
  });
  pf::Runtime::get().hooks().cardCenter = [weak](long key) -> std::optional<pf::Point> {
    auto table = weak.lock();
    if (!table || table->cleanedUp()) return std::nullopt;
    auto card = table->cardByKey(static_cast<int>(key));
    if (!card || !card->myClip) return std::nullopt;
    pf::Rect r = card->cardBounds();
    return pf::Point{r.x + r.w / 2, r.y + r.h / 2};
  };
}

std::shared_ptr<CardLayer> CardLayer::self() { return std::static_pointer_cast<CardLayer>(shared_from_this()); }

void CardLayer::sound(const std::string& name) { MusicData::instance().playByName(name); }

void CardLayer::after(int ms, std::function<void()> fn) {
  if (cleanedUp()) return;
  auto cell = std::make_shared<pf::TimerId>(0);
  *cell = setTimeout(ms, [this, cell, fn = std::move(fn)] {
    std::erase(timers_, *cell);
    fn();
  });
  if (*cell != 0) timers_.push_back(*cell);
}

// ---- level start and deal ----

void CardLayer::onInit() {
  if (cleanedUp()) return;
  layer2->removeAllChild(false);
  gameData().exp = 0;
  cardManage().init();
  LevelManage::init();
  SystemData::init();
  cardManage().setTable(self());
  ended_ = false;
  deal();
  addUserCardList(2);
  addAwardCard();
  onInfo();
}

void CardLayer::deal() {
  layer1->removeAllChild(false);
  SystemData& state = systemData();
  state.cardXYList = cardManage().getLevelDataArray();
  state.onLevelInit();
  for (const CardPosition& position : state.cardXYList) {
    auto card = cardManage().getLevelCardData();
    if (!card) continue;
    card->x = position.x;
    card->y = position.y;
    card->rotation = position.rotation;
    card->type = 1;
    state.tempCardList.push_back(card);
  }
  cardManage().onCardDataInit();
  for (const auto& card : state.tempCardList) addCardIcon(card);
  addAllHitCard(dealHitDelay);
}

std::shared_ptr<CardIcon> CardLayer::addCardIcon(const std::shared_ptr<CardData>& card) {
  auto view = View::create<CardIcon>(self());
  view->addBG();
  view->addCard(card);
  view->setX(card->x);
  view->setY(card->y + dealOffsetY);
  view->tableCard = true;
  layer1->addChild(view);
  return view;
}

// ---- the cover test ----

void CardLayer::addAllHitCard(int ms) {
  after(ms, [this] { onAllHitCard(); });
}

void CardLayer::onAllHitCard() {
  if (cleanedUp()) return;
  auto cards = tableCards();
  SystemData& state = systemData();
  state.cardList.assign(cards.begin(), cards.end());
  std::vector<pf::Rect> bounds;
  bounds.reserve(cards.size());
  for (const auto& card : cards) bounds.push_back(card->cardBounds());
  for (std::size_t a = 0; a < cards.size(); ++a) {
    bool covered = false;
    for (std::size_t b = 0; b < cards.size() && !covered; ++b) {
      covered = b != a && cards[b]->keyID > cards[a]->keyID && bounds[a].intersects(bounds[b]);
    }
    cards[a]->addHit(covered);
  }
  if (cards.empty()) addNextLevel();
}

std::vector<std::shared_ptr<CardIcon>> CardLayer::tableCards() const {
  return cardsIn(layer1, [](const CardIcon& card) { return card.tableCard; });
}

std::vector<std::shared_ptr<CardIcon>> CardLayer::bottomCards() const {
  return cardsIn(layer2, [](const CardIcon& card) { return card.myData != nullptr; });
}

std::shared_ptr<CardIcon> CardLayer::cardByKey(int key) const {
  for (const auto& layer : {layer1, layer2}) {
    if (!layer) continue;
    for (const auto& child : layer->childList) {
      auto card = std::dynamic_pointer_cast<CardIcon>(child);
      if (card && card->keyID == key && card->myData) return card;
    }
  }
  return nullptr;
}

// ---- the bottom row and draws ----

std::shared_ptr<CardIcon> CardLayer::addUserCard(const std::shared_ptr<CardData>& card) {
  auto view = View::create<CardIcon>(self());
  view->addCard(card);
  view->setX(drawStartX);
  view->setY(drawXY_.y);
  layer2->addChild(view);
  pf::TweenSpec slide;
  slide.x = card->x;
  slide.y = card->y;
  slide.ease = pf::Ease::BackIn;
  view->addTweenTo(1, slide);
  return view;
}

void CardLayer::addUserCardList(int kind) {
  auto deckBefore = cardManage().list;
  const int openBefore = cardManage().userOpenCardNum;
  const int openMaxBefore = cardManage().userOpenCardNumMax;
  std::vector<CardViewPtr> views;
  for (int i = 0; i < 2; ++i) {
    auto card = cardManage().getCard();
    if (!card) return;
    card->x = static_cast<int>(slotX0 + slotStep * i);
    card->y = static_cast<int>(drawXY_.y);
    card->rotation = 0;
    card->type = kind;
    card->xyType = 1;
    card->hp = 0;
    views.push_back(addUserCard(card));
  }
  auto match = cardManage().addOpenCard(views[0], views[1]);
  if (kind == 3) {
    auto record = RecordData::placed(views);
    cardManage().addRecordData(record);
    record->cardList = deckBefore;
    record->userOpenCardNum = openBefore;
    record->userOpenCardNumMax = openMaxBefore;
    record->openMatch = std::move(match);
  }
  onInfo();
}

void CardLayer::onMoreCard() {
  if (ended_) return;
  if (systemData().moreCardNum > 0) {
    addBuyMoreCard();
    return;
  }
  std::weak_ptr<CardLayer> weak = self();
  askToBuy(pf::tr("增加5组牌"), levelManage().morePrice, [weak] {
    if (auto table = weak.lock()) table->onBuyMoreCard();
  });
}

void CardLayer::addBuyMoreCard() {
  addUserCardList(3);
  SystemData& state = systemData();
  state.moreCardNum -= 1;
  state.ljNum = 0;
  onInfo();
  fadeSelection();
  sound("selectCard");
}

void CardLayer::fadeSelection() {
  SystemData& state = systemData();
  if (auto selected = std::dynamic_pointer_cast<CardIcon>(state.myCardIcon.lock())) {
    tweenManage().backColorInit1(selected->myClip, 0.5);
  }
  state.myCardIcon.reset();
}

void CardLayer::onBuyMoreCard() {
  if (cleanedUp()) return;
  levelManage().onBuyMore();
  for (int i = 0; i < 5; ++i) {
    auto card = addFlyingBack(layer1, {-100, drawXY_.y});
    pf::TweenSpec fly;
    fly.x = drawXY_.x;
    fly.y = drawXY_.y;
    fly.ease = pf::Ease::BackOut;
    std::weak_ptr<View> weak = card;
    card->addTweenTo(0.2 * (i + 1), fly, [weak] {
      if (auto view = std::static_pointer_cast<CardIcon>(weak.lock())) view->removeSelf();
    });
  }
  systemData().addMoreCardNum(5);
  sound("lianJi");
  sendEvent(UI_STATE_CHANGE);
}

std::shared_ptr<CardIcon> CardLayer::addFlyingBack(const std::shared_ptr<ViewBody>& layer, pf::Point at) {
  auto card = View::create<CardIcon>(self());
  card->addBG();
  card->setMouseEnabled(false);
  card->setX(at.x);
  card->setY(at.y);
  layer->addChild(card);
  return card;
}

// ---- props ----

void CardLayer::onProp1() {
  if (ended_) return;
  std::weak_ptr<CardLayer> weak = self();
  askToBuy(pf::tr("获得一个万能牌"), levelManage().kingPrice, [weak] {
    if (auto table = weak.lock()) table->onBuyProp1();
  });
}

void CardLayer::onBuyProp1() {
  if (cleanedUp()) return;
  levelManage().onBuyKing();
  addPropCard();
  sendEvent(UI_STATE_CHANGE);
}

void CardLayer::addPropCard() {
  auto card = cardManage().getProp1();
  card->x = static_cast<int>(slotX0);
  card->y = static_cast<int>(drawXY_.y);
  card->type = 2;
  card->xyType = 2;
  card->hp = 0;
  auto view = View::create<CardIcon>(self());
  view->addCard(card);
  view->setX(jokerXY_.x);
  view->setY(jokerXY_.y);
  view->setScaleX(0.6);
  view->setScaleY(0.6);
  layer2->addChild(view);
  int r = pf::Runtime::get().random().between(100, 299);
  pf::TweenSpec fly;
  fly.x = card->x;
  fly.y = card->y;
  fly.scaleX = 1;
  fly.scaleY = 1;
  fly.through = {pf::Point{jokerXY_.x, jokerXY_.y - r}};
  fly.ease = pf::Ease::BackInOut;
  view->addTweenTo(1, fly);
  fadeSelection();
  onInfo();
  cardManage().addRecordData(RecordData::placed({view}));
}

void CardLayer::onProp2() {
  if (ended_) return;
  if (systemData().recordListData.empty()) {
    showMessage(pf::tr("没有可撤消的牌！"));
    return;
  }
  std::weak_ptr<CardLayer> weak = self();
  askToBuy(pf::tr("撤消上次操作"), levelManage().backPrice, [weak] {
    if (auto table = weak.lock()) table->onBuyProp2();
  });
}

void CardLayer::onBuyProp2() {
  if (cleanedUp()) return;
  levelManage().onBuyBack();
  cardManage().addBackData();
  sendEvent(UI_STATE_CHANGE);
}

void CardLayer::addBackUserCard(const std::shared_ptr<CardData>& card) {
  if (cleanedUp() || !card) return;
  if (card->type == 1) {
    auto view = addCardIcon(card);
    // A table card again at once: a second undo in a row must find it on the table.
    systemData().cardList.push_back(view);
    return;
  }
  auto view = addUserCard(card);
  // Older draw and joker records name the card by its view; the new view stands for it now,
  // so undoing that move takes this card away rather than the view that left in the pair.
  for (const auto& record : systemData().recordListData) {
    for (auto& placed : record->remvoeArray) {
      if (placed && placed->card() == card) placed = view;
    }
  }
}

void CardLayer::removeUserCard(const CardViewPtr& view) {
  auto card = std::dynamic_pointer_cast<CardIcon>(view);
  if (!card || card->cleanedUp() || card->leaving()) return;
  pf::Random& random = pf::Runtime::get().random();
  int r = random.between(20, 69);
  pf::Point at{card->x(), card->y()};
  if (card->myData && card->myData->xyType == 2) {
    card->addRevemoBack({at.x + 50, at.y - r}, jokerXY_, 0.6);
  } else {
    card->addRevemoBack({at.x - 50, at.y - r}, drawXY_, 1);
  }
}

// ---- award cards ----

void CardLayer::addAwardCard() {
  systemData().awardCardNum = pf::Runtime::get().random().between(1, 3);
  addAwardCardList();
}

void CardLayer::addAwardCardList() {
  SystemData& state = systemData();
  // Only the award cards go: a level-end count card in flight in the same layer stays.
  for (const auto& old : state.awardCardList) {
    if (auto view = std::dynamic_pointer_cast<CardIcon>(old)) layer3->removeView(view.get());
  }
  state.awardCardList.clear();
  for (int i = 0; i < state.awardCardNum; ++i) {
    auto card = addFlyingBack(layer3, {270, -200});
    pf::TweenSpec fly;
    fly.x = 270 + 30 * i;
    fly.y = -75;
    fly.ease = pf::Ease::BackOut;
    card->addTweenTo(0.5 * (i + 1), fly);
    state.awardCardList.push_back(card);
  }
}

void CardLayer::getAwardCard() {
  if (cleanedUp()) return;
  SystemData& state = systemData();
  const double seconds[] = {1, 1.5, 2};
  for (std::size_t i = 0; i < state.awardCardList.size(); ++i) {
    auto card = std::dynamic_pointer_cast<CardIcon>(state.awardCardList[i]);
    if (!card) continue;
    pf::TweenSpec fly;
    fly.x = drawXY_.x;
    fly.y = drawXY_.y;
    fly.ease = pf::Ease::BackOut;
    card->addTweenTo(seconds[std::min<std::size_t>(i, 2)], fly);
  }
  state.addMoreCardNum(static_cast<int>(state.awardCardList.size()));
  after(awardRechooseDelay, [this] { addAwardCard(); });
  sound("lianJi");
}

// ---- counters ----

void CardLayer::onEvnet(const std::string& type) {
  if (type == UI_STATE_CHANGE) onInfo();
}

void CardLayer::onInfo() {
  if (cleanedUp()) return;
  SystemData& state = systemData();
  GameData& data = gameData();
  setTxt("txt2", "x" + std::to_string(state.moreCardNum));
  if (auto combo = getMc("ljMc")) combo->gotoAndStop(state.ljNum == 0 ? 5 : state.ljNum);
  if (auto bar = getChild("expMc.maskMc")) {
    double ratio = data.expMax > 0 ? data.exp / data.expMax : 0;
    pf::TweenSpec grow;
    grow.scaleX = std::clamp(ratio, 0.0, 1.0);
    tweenManage().addTween(bar, 1, grow);
  }
  setTxt("goldMc.txt3", NumberTool::getGoldString(data.gold));
  int stars = cardManage().getStarLevel();
  for (int i = 0; i < 3; ++i) {
    auto star = getMc("star" + std::to_string(i + 1));
    if (!star) continue;
    star->gotoAndStop(2);
    if (stars < i + 1) continue;
    // A star spins once per level, the first time it lights: 721° leaves it turned by 1°.
    if (!starSpun_[i] && star->rotation == 0) {
      starSpun_[i] = true;
      pf::TweenSpec spin;
      spin.rotation = star->rotation + 721;
      tweenManage().addTween(star, 1, spin);
    }
    star->gotoAndStop(1);
  }
}

// ---- level end ----

void CardLayer::addNextLevel() {
  GameData& data = gameData();
  if (!data.isReady || cleanedUp()) return;
  data.isReady = false;
  ended_ = true;
  setMouseChildren(false);
  setMouseEnabled(false);
  int n = std::max(0, systemData().moreCardNum);
  after(n * windowDelayPerDraw + windowDelayBase, [this] { openResult(); });
  for (int i = 0; i < n; ++i) after(i * countStepMs, [this] { addMoreCardToScore(); });
}

void CardLayer::addMoreCardToScore() {
  auto card = addFlyingBack(layer3, drawXY_);
  pf::TweenSpec fly;
  fly.x = comboXY_.x;
  fly.y = comboXY_.y;
  fly.through = {pf::Point{drawXY_.x + 200, drawXY_.y - 300}};
  fly.ease = pf::Ease::BackInOut;
  std::weak_ptr<View> weak = card;
  card->addTweenTo(1, fly, [weak] {
    if (auto view = std::static_pointer_cast<CardIcon>(weak.lock())) view->removeSelf();
  });
  systemData().moreCardNum -= 1;
  cardManage().addExp();
  levelManage().addAwardGold();
  onInfo();
}

void CardLayer::onExit() {
  if (ended_) return;
  openSettings();
}

// ---- the state for the script driver ----

nlohmann::json CardLayer::playState() const {
  const SystemData& state = ManageCore::systemData();
  const GameData& data = ManageCore::gameData();
  const LevelManage& prices = ManageCore::levelManage();
  auto describe = [](const std::vector<std::shared_ptr<CardIcon>>& cards) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& card : cards) {
      list.push_back({{"key", card->keyID},
                      {"rank", card->id},
                      {"x", card->x()},
                      {"y", card->y()},
                      {"rotation", card->rotation()},
                      {"covered", card->hasBack()},
                      {"life", card->myData && card->myData->hp > 0}});
    }
    return list;
  };
  nlohmann::json selected = nullptr;
  if (auto card = std::dynamic_pointer_cast<CardIcon>(state.myCardIcon.lock())) selected = card->keyID;
  return {{"draws", state.moreCardNum},
          {"combo", state.ljNum},
          {"exp", data.exp},
          {"expMax", data.expMax},
          {"stars", ManageCore::cardManage().getStarLevel()},
          {"prices", {{"more", prices.morePrice}, {"joker", prices.kingPrice}, {"undo", prices.backPrice}}},
          {"table", describe(tableCards())},
          {"bottom", describe(bottomCards())},
          {"selected", selected},
          {"undo", state.recordListData.size()},
          {"award", state.awardCardList.size()},
          {"ended", ended_}};
}

// ---- cleanup ----

void CardLayer::cleanup() {
  if (cleanedUp()) return;
  for (pf::TimerId id : timers_) clearTimeout(id);
  timers_.clear();
  // The counters' tweens were started on children of the clip, beside its own.
  for (const char* name : {"expMc.maskMc", "star1", "star2", "star3"})
    if (auto target = getChild(name)) TweenManage::stopTweensOf(target.get());
  SystemData& state = systemData();
  state.cardList.clear();
  state.awardCardList.clear();
  state.myCardIcon.reset();
  ViewBody::cleanup();
}

// ---- the window layer ----

void CardLayer::askToBuy(const std::string& title, int price, std::function<void()> purchase) {
  if (auto windows = WindowsLayer::current()) windows->addYesNoUseProp(title, 0, price, guard(std::move(purchase)));
}

void CardLayer::showMessage(const std::string& text) {
  if (auto windows = WindowsLayer::current()) windows->addErrorInfo(text);
}

void CardLayer::openResult() {
  if (auto windows = WindowsLayer::current()) windows->addNextLevel();
}

void CardLayer::openSettings() {
  if (auto windows = WindowsLayer::current()) windows->addSetWin();
}
