#include "game/gameData/CardCover.h"

pf::Point CardCover::position(const CardData& card) { return {static_cast<double>(card.x), card.y + offsetY}; }

pf::Rect CardCover::bounds(const CardData& card) {
  // The same transform the display gives the card's view, so both agree to the last bit.
  pf::Point at = position(card);
  return pf::Matrix::fromTransform(at.x, at.y, card.rotation, 1, 1).transformRect({0, 0, cardWidth, cardHeight});
}

std::vector<bool> CardCover::covered(const std::vector<std::shared_ptr<CardData>>& cards) {
  std::vector<pf::Rect> rects;
  rects.reserve(cards.size());
  for (const auto& card : cards) rects.push_back(bounds(*card));
  std::vector<bool> out(cards.size(), false);
  for (std::size_t a = 0; a < cards.size(); ++a) {
    for (std::size_t b = a + 1; b < cards.size() && !out[a]; ++b) out[a] = rects[a].intersects(rects[b]);
  }
  return out;
}
