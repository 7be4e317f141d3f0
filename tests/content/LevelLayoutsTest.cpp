#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/ContentLibraries.h"
#include "platform/display/Clip.h"
#include "platform/display/Geometry.h"

namespace {

constexpr double kCardW = 80;
constexpr double kCardH = 110;
// The table deals a card 50 units below its layout position.
constexpr double kDealOffsetY = 50;
// Where cards may lie on screen: below the counters at the top, above the drawn row and the
// prop buttons at the bottom.
const pf::Rect kTableArea{0, 90, 480, 630};
constexpr int kMinFreeAtStart = 4;

struct Position {
  double x, y, rotation;
};

// The card's screen box, turned about its top-left corner, as the cover test sees it.
pf::Rect cardBox(const Position& p) {
  return pf::Matrix::fromTransform(p.x, p.y + kDealOffsetY, p.rotation, 1, 1).transformRect({0, 0, kCardW, kCardH});
}

// Cards dealt later lie on top: a card is face-down while a later card's box overlaps its own.
int freeCards(const std::vector<Position>& layout) {
  int free = 0;
  for (size_t i = 0; i < layout.size(); ++i) {
    bool covered = false;
    for (size_t j = i + 1; j < layout.size() && !covered; ++j) covered = cardBox(layout[i]).intersects(cardBox(layout[j]));
    if (!covered) ++free;
  }
  return free;
}

class LevelLayouts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    pf::SymbolLibrary library;
    error_ = content::loadGameLibraries(library);
    auto clip = library.createClip("LevelDataUI");
    if (!clip) return;
    for (int level = 1; level <= clip->totalFrames(); ++level) {
      clip->gotoAndStop(level);
      std::vector<Position> layout;
      for (const auto& child : clip->children()) layout.push_back({child->x, child->y, child->rotation});
      levels_.push_back(layout);
    }
  }
  void SetUp() override {
    ASSERT_EQ(error_, "");
    ASSERT_EQ(levels_.size(), 100u) << "one layout frame per level";
  }
  static std::vector<std::vector<Position>> levels_;
  static std::string error_;
};

std::vector<std::vector<Position>> LevelLayouts::levels_;
std::string LevelLayouts::error_;

TEST_F(LevelLayouts, EveryCardLiesWholeInsideTheTableArea) {
  for (size_t level = 0; level < levels_.size(); ++level) {
    for (size_t k = 0; k < levels_[level].size(); ++k) {
      const Position& p = levels_[level][k];
      EXPECT_TRUE(p.x == std::trunc(p.x) && p.y == std::trunc(p.y) && p.rotation == std::trunc(p.rotation))
          << "level " << level + 1 << " card " << k + 1 << " is not on whole numbers";
      pf::Rect b = cardBox(p);
      EXPECT_TRUE(b.x >= kTableArea.x && b.y >= kTableArea.y && b.right() <= kTableArea.right() &&
                  b.bottom() <= kTableArea.bottom())
          << "level " << level + 1 << " card " << k + 1 << " box " << b.x << "," << b.y << " " << b.w << "x" << b.h;
    }
  }
}

TEST_F(LevelLayouts, EveryLevelStartsWithSeveralFreeCards) {
  for (size_t level = 0; level < levels_.size(); ++level)
    EXPECT_GE(freeCards(levels_[level]), kMinFreeAtStart) << "level " << level + 1;
}

TEST_F(LevelLayouts, LevelsGrowFromTheFirstLevelsDeck) {
  // Level 1 deals its own deck of eight cards.
  EXPECT_GE(levels_[0].size(), 2u);
  EXPECT_LE(levels_[0].size(), 8u);
  double previous = 0;
  for (int map = 0; map < 5; ++map) {
    double sum = 0;
    for (int n = 0; n < 20; ++n) sum += static_cast<double>(levels_[map * 20 + n].size());
    EXPECT_GT(sum / 20, previous) << "map " << map + 1 << " is not larger than the map before it";
    previous = sum / 20;
  }
  EXPECT_GE(levels_[99].size(), 50u);
}

TEST(LevelLayoutRules, CoverTestSeesTurnedBoxes) {
  // Two cards side by side with a gap: both free. Turning the left one reaches the right one.
  std::vector<Position> apart{{100, 200, 0}, {190, 200, 0}};
  EXPECT_EQ(freeCards(apart), 2);
  std::vector<Position> turned{{100, 200, -20}, {190, 200, 0}};
  EXPECT_EQ(freeCards(turned), 1);
  // A card turned by 90 degrees about its corner reaches to its left.
  pf::Rect b = cardBox({200, 100, 90});
  EXPECT_NEAR(b.x, 90, 1e-9);
  EXPECT_NEAR(b.right(), 200, 1e-9);
}

}  // namespace
