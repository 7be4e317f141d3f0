/*
 * Shows one card and animates it, leaving the rules to cardManage(). The constructor's invisible
 * box gives the view its size, and face, back and life marker each get a layer of their own above
 * it. Taps are passed on from onClick(), and onShown() is reported when a flight has landed or the
 * back has faded out. leave() starts every departure: from then on taps and landing steps are
 * ignored, and the last tween ends in removeSelf().
 */
#include "game/layer/CardIcon.h"

#include "framework/effect/TweenManage.h"
#include "game/gameData/CardManage.h"
#include "platform/display/FilledRect.h"
#include "platform/runtime/Runtime.h"

CardIcon::CardIcon() {
  // An invisible box the size of a card: bounds and tap area before the pictures arrive. Its
  // corners are the pictures' own, since a glow takes the box's shape too.
  myClip->addChild(std::make_shared<pf::FilledRect>(cardWidth, cardHeight, 0xFFFFFF, 0, cardCornerRadius));
  // The order matters: the back in layer2 has to hide the face in layer1, and the life marker in
  // layer3 stays visible above both.
  layer1 = addLayer();
  layer2 = addLayer();
  layer3 = addLayer();
  setMouseChildren(false);
}

void CardIcon::init() {
  // weak_from_this() yields a usable pointer only once a shared_ptr owns the view, so this cannot
  // move into the constructor.
  std::weak_ptr<View> weak = weak_from_this();
  addSpriteButtonClick(myClip, [weak](const std::string&) {
    if (auto view = std::static_pointer_cast<CardIcon>(weak.lock())) view->onClick();
  });
}

void CardIcon::onClick() {
  if (cleanedUp() || !myData || leaving_ || !parent()) return;
  cardManage().onClick(serial());
}

void CardIcon::addCard(const CardData& card) {
  if (cleanedUp()) return;
  // A private copy: later changes to the card's data show only after another addCard().
  myData = std::make_shared<const CardData>(card);
  // The picture is replaced only when the name changes; the same card shown again just updates its
  // rotation and life marker.
  if (id_name != card.name || !myFace) {
    if (myFace) layer1->removeView(myFace.get());
    myFace = BoxIcon::getImageCardNameIcon(card.name);
    layer1->addChild(myFace);
  }
  id = card.id;
  id_name = card.name;
  setRotation(card.rotation);
  addLifeIcon();
}

void CardIcon::addBG() {
  if (cleanedUp()) return;
  // A card covered again during its fade gets its back whole at once, and the fade's end, with its
  // onShown(), is called off.
  if (myBG) {
    myBG->killTweens();
    myBG->setAlpha(1);
    backFading_ = false;
    return;
  }
  myBG = BoxIcon::getImageIcon("icon", 1);
  layer2->addChild(myBG);
}

void CardIcon::addHit(bool covered) {
  if (covered) {
    addBG();
    return;
  }
  // Repeated calls for a card already open or opening neither restart the fade nor report it
  // twice.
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
                     cardManage().onShown(serial());
                   }));
}

void CardIcon::addFlyIn(double seconds, pf::TweenSpec flight, std::function<void()> landed) {
  setMouseEnabled(false);
  addTweenTo(seconds, std::move(flight), [this, landed = std::move(landed)] {
    if (leaving_) return;
    setMouseEnabled(true);
    cardManage().onShown(serial());
    // Tested again because onShown() runs in between and may have sent the card away.
    if (landed && !leaving_) landed();
  });
}

void CardIcon::addLandingPop() {
  // Swelling round its centre moves the origin; the card settles back exactly where it landed.
  const pf::Point landed{x(), y()};
  pf::TweenSpec swell;
  swell.scaleX = swell.scaleY = kPopScale;
  swell.scaleAroundCenter = true;
  swell.ease = pf::Ease::QuadOut;
  addTweenTo(0.15, swell, [this, landed] {
    if (leaving_) return;
    pf::TweenSpec settle;
    settle.scaleX = settle.scaleY = 1;
    settle.scaleAroundCenter = true;
    settle.ease = pf::Ease::BackOut;
    addTweenTo(0.3, settle, [this, landed] {
      if (leaving_) return;
      setX(landed.x);
      setY(landed.y);
    });
  });
}

void CardIcon::leave() {
  leaving_ = true;
  setMouseEnabled(false);
}

void CardIcon::addRemove(double firstX) {
  if (leaving_) return;
  leave();
  // Raised to the last child index so that the card falls in front of its neighbours.
  if (auto* holder = myClip->parent()) holder->setChildIndex(myClip.get(), holder->numChildren() - 1);
  pf::Random& random = pf::Runtime::get().random();
  pf::TweenSpec fly;
  // A random value of 0.5 gives a rotation of 0, and 0.25 gives -90; likewise 0.5 with firstX 300
  // lands at x 400.
  fly.rotation = -180 + random.next() * 360;
  fly.x = firstX + random.next() * 200;
  fly.y = 1000;
  fly.ease = pf::Ease::BackInOut;
  addTweenTo(1, fly, [this] { removeSelf(); });
}

void CardIcon::addRevemoBack(pf::Point through, pf::Point to, double endScale) {
  leave();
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
  // A view without a parent has no holder to take it out, so it cleans itself up.
  if (auto* holder = parent()) {
    holder->removeView(this);
  } else {
    cleanup();
  }
}

void CardIcon::addLifeIcon() {
  // The marker follows hp both ways: it goes at 0 and returns when a refreshed card has life
  // again.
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
