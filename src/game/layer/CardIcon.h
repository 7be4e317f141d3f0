#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/gameData/CardData.h"
#include "game/gameData/CardTable.h"
#include "game/layer/BoxIcon.h"
#include "game/layer/ViewBody.h"

class CardLayer;

// One card on the table, in the bottom row or in an animation. Three layers, bottom to top:
// the face (layer1), the back (layer2) and the life marker (layer3); every picture has its
// top-left corner at the card's reference point, and the card turns around that point. The
// card takes taps as a whole.
//
// A card with a back counts as covered and takes no taps, also while the back is fading out.
class CardIcon : public ViewBody, public CardView {
 public:
  // The size of a card picture; an invisible box of this size gives every card its bounds and
  // its tap area even before its pictures have loaded.
  static constexpr double cardWidth = 80;
  static constexpr double cardHeight = 110;
  static constexpr double cardCornerRadius = 8;
  static constexpr std::uint32_t selectColor = 0xFF0000;
  static constexpr double backFadeSeconds = 0.5;

  explicit CardIcon(std::weak_ptr<CardLayer> table = {});
  void init() override;

  // Serial from the player record's counter, taken by every card view at its creation (the
  // face-down animation cards too): views made later have higher ones.
  int keyID = 0;
  int id = 0;     // rank shown, 14 the joker
  std::string id_name;
  std::shared_ptr<CardData> myData;
  std::shared_ptr<BoxIcon> myBG;
  std::shared_ptr<BoxIcon> myLife;
  std::shared_ptr<BoxIcon> myFace;
  std::shared_ptr<ViewBody> layer1;
  std::shared_ptr<ViewBody> layer2;
  std::shared_ptr<ViewBody> layer3;
  // A table card: dealt or put back by an undo, and not leaving.
  bool tableCard = false;

  // CardView
  std::shared_ptr<CardData> card() const override { return myData; }
  bool hasBack() const override { return myBG != nullptr; }
  void onCardDataChange() override { addCard(myData); }
  void unselect() override { onBackColorInit1(); }

  // Whether a tap would reach the card's rules: it is on show, not leaving, not an animation,
  // and shows no back.
  bool takesTaps() const;
  bool leaving() const { return leaving_; }

  // A tap that passed the vertical-drag rule.
  void onClick();
  // The cover test's verdict: covered shows the back fully (stopping a fade), free fades a
  // back out over 0.5 s and then drops it.
  void addHit(bool covered);
  // Shows the card: face, rank, name, rotation and life marker.
  void addCard(const std::shared_ptr<CardData>& card);
  // Gives the card its back, shown fully.
  void addBG();
  // Takes part in a pair whose first card lies at `firstX`: a card with a life loses it and
  // stays; any other card leaves, flying off the bottom of the screen.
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
  void addRightClick(const std::shared_ptr<CardIcon>& selected);
  std::weak_ptr<CardLayer> table_;
  bool leaving_ = false;
  bool backFading_ = false;
};
