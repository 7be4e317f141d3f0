#include "game/layer/CardIcon.h"

#include "framework/effect/TweenManage.h"
#include "game/gameData/CardManage.h"
#include "game/gameData/GameData.h"
#include "game/gameData/RecordData.h"
#include "game/gameData/SystemData.h"
#include "game/layer/CardLayer.h"
#include "platform/display/FilledRect.h"
#include "platform/runtime/Runtime.h"

CardIcon::CardIcon(std::weak_ptr<CardLayer> table) : table_(std::move(table)) {
  keyID = ++gameData().keyID;
  // An invisible box the size of a card: bounds and tap area before the pictures arrive. Its
  // corners are the pictures' own, since a glow takes the box's shape too.
  myClip->addChild(std::make_shared<pf::FilledRect>(cardWidth, cardHeight, 0xFFFFFF, 0, cardCornerRadius));
  layer1 = addLayer();
  layer2 = addLayer();
  layer3 = addLayer();
  setMouseChildren(false);
}

void CardIcon::init() {
  std::weak_ptr<View> weak = weak_from_this();
  addSpriteButtonClick(myClip, [weak](const std::string&) {
    if (auto view = std::static_pointer_cast<CardIcon>(weak.lock())) view->onClick();
  });
}

bool CardIcon::takesTaps() const { return !cleanedUp() && myData && !leaving_ && !hasBack() && parent(); }

void CardIcon::onClick() {
  if (!takesTaps()) return;
  auto table = table_.lock();
  if (!table || table->ended()) return;
  CardLayer::sound("selectCard");
  auto self = std::static_pointer_cast<CardIcon>(shared_from_this());
  SystemData& state = systemData();
  auto selected = std::dynamic_pointer_cast<CardIcon>(state.myCardIcon.lock());
  if (selected && !selected->takesTaps()) selected.reset();
  if (selected) {
    if (selected == self) {
      onBackColorInit1();
      state.myCardIcon.reset();
      return;
    }
    if (selected->myData->isJoker() || myData->isJoker() || selected->myData->id == myData->id) {
      addRightClick(selected);
      return;
    }
    selected->onBackColorInit1();
  }
  state.myCardIcon = self;
  addEffect();
}

void CardIcon::addRightClick(const std::shared_ptr<CardIcon>& selected) {
  addEffect();
  cardManage().addRecordData(RecordData::pair(selected->myData, myData));
  double firstX = selected->x();
  selected->addRemove(firstX);
  addRemove(firstX);
  systemData().myCardIcon.reset();
  cardManage().addRightClick();
}

void CardIcon::addRemove(double firstX) {
  if (!myData || leaving_) return;
  if (myData->hp > 0) {
    CardLayer::sound("boLi");
    myData->hp = 0;
    onBackColorInit1();
    addLifeIcon();
    return;
  }
  leaving_ = true;
  tableCard = false;
  setMouseEnabled(false);
  std::erase_if(systemData().cardList, [this](const CardViewPtr& v) { return v.get() == this; });
  if (auto* holder = myClip->parent()) holder->setChildIndex(myClip.get(), holder->numChildren() - 1);
  pf::Random& random = pf::Runtime::get().random();
  pf::TweenSpec fly;
  fly.rotation = -180 + random.next() * 360;
  fly.x = firstX + random.next() * 200;
  fly.y = 1000;
  fly.ease = pf::Ease::BackInOut;
  addTweenTo(1, fly, [this] { removeSelf(); });
}

void CardIcon::addRevemoBack(pf::Point through, pf::Point to, double endScale) {
  leaving_ = true;
  tableCard = false;
  setMouseEnabled(false);
  pf::TweenSpec fly;
  fly.x = to.x;
  fly.y = to.y;
  fly.through = {through};
  fly.scaleX = endScale;
  fly.scaleY = endScale;
  fly.ease = pf::Ease::CircInOut;
  addTweenTo(1, fly, [this] { removeSelf(); });
}

void CardIcon::removeSelf() {
  if (auto* holder = parent()) {
    holder->removeView(this);
  } else {
    cleanup();
  }
}

void CardIcon::addHit(bool covered) {
  if (covered) {
    if (!myBG) {
      addBG();
    } else if (backFading_) {
      myBG->killTweens();
      myBG->setAlpha(1);
      backFading_ = false;
    }
    return;
  }
  if (!myBG || backFading_) return;
  backFading_ = true;
  pf::TweenSpec fade;
  fade.alpha = 0;
  fade.ease = pf::Ease::Linear;
  auto back = myBG;
  back->addTweenTo(backFadeSeconds, fade, guard([this, back] {
                     if (myBG != back) return;
                     layer2->removeView(back.get());
                     myBG.reset();
                     backFading_ = false;
                   }));
}

void CardIcon::addBG() {
  if (cleanedUp()) return;
  if (myBG) {
    myBG->killTweens();
    myBG->setAlpha(1);
    backFading_ = false;
    return;
  }
  myBG = BoxIcon::getImageIcon("icon", 1);
  layer2->addChild(myBG);
}

void CardIcon::addCard(const std::shared_ptr<CardData>& card) {
  if (cleanedUp() || !card) return;
  myData = card;
  if (id_name != card->name || !myFace) {
    if (myFace) layer1->removeView(myFace.get());
    myFace = BoxIcon::getImageCardNameIcon(card->name);
    layer1->addChild(myFace);
  }
  id = card->id;
  id_name = card->name;
  setRotation(card->rotation);
  addLifeIcon();
}

void CardIcon::addLifeIcon() {
  bool alive = myData && myData->hp > 0;
  if (alive && !myLife) {
    myLife = BoxIcon::getImageIcon("icon", 2);
    layer3->addChild(myLife);
  } else if (!alive && myLife) {
    layer3->removeView(myLife.get());
    myLife.reset();
  }
}

void CardIcon::addEffect() { tweenManage().addMB(myClip, selectColor, 5, 10); }

void CardIcon::onBackColorInit1() { tweenManage().backColorInit1(myClip, 0); }

pf::Rect CardIcon::cardBounds() const { return myClip ? myClip->stageBounds() : pf::Rect{}; }
