#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/gameData/CardCover.h"
#include "game/gameData/CardData.h"
#include "game/layer/BoxIcon.h"
#include "game/layer/ViewBody.h"

// One card on the table, in the bottom row or in an animation. Three layers, bottom to top:
// the face (layer1), the back (layer2) and the life marker (layer3); every picture has its
// top-left corner at the card's reference point, and the card turns around that point. The
// card takes taps as a whole and hands them to the rules, which decide.
//
// A card shows what it was last given (addCard); its flights only show what the rules already
// did. While a card flies in or away it takes no pointer, so a tap reaches what lies below.
class CardIcon : public ViewBody {
 public:
  // An invisible box of the picture size gives every card its bounds and its tap area even
  // before its pictures have loaded.
  static constexpr double cardWidth = CardCover::cardWidth;
  static constexpr double cardHeight = CardCover::cardHeight;
  static constexpr double cardCornerRadius = 8;
  static constexpr std::uint32_t selectColor = 0xFF0000;
  static constexpr double backFadeSeconds = 0.5;

  CardIcon();
  void init() override;

  int id = 0;  // rank shown, 14 the joker
  std::string id_name;
  // The card shown, as the rules last gave it; none for a card that is only an animation.
  std::shared_ptr<const CardData> myData;
  std::shared_ptr<BoxIcon> myBG;
  std::shared_ptr<BoxIcon> myLife;
  std::shared_ptr<BoxIcon> myFace;
  std::shared_ptr<ViewBody> layer1;
  std::shared_ptr<ViewBody> layer2;
  std::shared_ptr<ViewBody> layer3;

  // The serial of the card shown; 0 for an animation card.
  int serial() const { return myData ? myData->serial : 0; }
  bool hasBack() const { return myBG != nullptr; }
  bool leaving() const { return leaving_; }

  // A tap that passed the vertical-drag rule.
  void onClick();
  // Shows the card: face, rank, name, rotation and life marker.
  void addCard(const CardData& card);
  // Gives the card its back, shown fully.
  void addBG();
  // The cover test's verdict: covered shows the back fully (stopping a fade), free fades a
  // back out over 0.5 s, drops it and tells the rules the card shows its face.
  void addHit(bool covered);
  // Flies in for `seconds` taking no pointer, and tells the rules when it has landed.
  void addFlyIn(double seconds, pf::TweenSpec flight, std::function<void()> landed = {});
  // A bought card that lands says so: it swells and settles back, so a joker landing on a joker
  // is seen to arrive.
  void addLandingPop();
  static constexpr double kPopScale = 1.25;
  // Leaves in a pair whose first card lies at `firstX`: it moves to the top of its layer and
  // flies off the bottom of the screen.
  void addRemove(double firstX);
  // Sent back to a button by an undo along a curve through `through`, then removed.
  void addRevemoBack(pf::Point through, pf::Point to, double endScale);
  // The life marker shown exactly when the card has a life.
  void addLifeIcon();
  void addEffect();
  void onBackColorInit1();

  // The card's bounds on the stage, as turned, pictures and invisible box included.
  pf::Rect cardBounds() const;
  // Takes the card off its layer and cleans it up (the end of every flight).
  void removeSelf();

 private:
  void leave();
  bool leaving_ = false;
  bool backFading_ = false;
};
