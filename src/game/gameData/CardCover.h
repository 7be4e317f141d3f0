#pragma once

#include <memory>
#include <vector>

#include "game/gameData/CardData.h"
#include "platform/display/Geometry.h"

// Where a table card lies and which table cards are covered. A table card lies 50 below its
// layout position and turns around its top-left corner; its rectangle is the axis-aligned box
// around the turned card picture. A card is covered when a card placed after it overlaps its
// rectangle (touching edges do not overlap).
class CardCover {
 public:
  // The size of a card picture.
  static constexpr double cardWidth = 80;
  static constexpr double cardHeight = 110;
  static constexpr double offsetY = 50;

  // The card's reference point on the table.
  static pf::Point position(const CardData& card);
  static pf::Rect bounds(const CardData& card);
  // For each card of `cards`, bottom to top: whether a card above it overlaps it.
  static std::vector<bool> covered(const std::vector<std::shared_ptr<CardData>>& cards);
};
