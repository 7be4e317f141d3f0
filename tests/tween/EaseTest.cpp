/*
 * Checks applyEase as a pure function of an ease and a progress value: first against hand-written
 * formulas at single points, then at and past the ends for the whole enum range, and last by
 * sampling the Back curves for their extremes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Ease.h"

namespace {

using pf::Ease;

TEST(EaseTest, KnownPoints) {
  struct Case {
    Ease ease;
    double t;
    double want;
  };
  // The overshoot factor of the Back formulas below: BackIn at 0.5 gives 0.25 * (1.35079 -
  // 1.70158), about -0.0877, and BackOut mirrors it at about 1.0877.
  const double s = 1.70158;
  const Case cases[] = {
      {Ease::Linear, 0.3, 0.3},
      {Ease::Default, 0.5, 0.75},
      {Ease::QuadOut, 0.5, 0.75},
      {Ease::QuadIn, 0.5, 0.25},
      {Ease::QuadInOut, 0.25, 0.125},
      {Ease::QuadInOut, 0.75, 0.875},
      {Ease::CircOut, 0.5, std::sqrt(0.75)},
      {Ease::CircIn, 0.5, 1 - std::sqrt(0.75)},
      {Ease::CircInOut, 0.25, (1 - std::sqrt(0.75)) / 2},
      {Ease::BackIn, 0.5, 0.25 * ((s + 1) * 0.5 - s)},
      {Ease::BackOut, 0.5, 1 + 0.25 * ((s + 1) * -0.5 + s)},
      {Ease::BackInOut, 0.5, 0.5},
  };
  for (const Case& c : cases) EXPECT_NEAR(pf::applyEase(c.ease, c.t), c.want, 1e-12) << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(EaseTest, EveryEaseRunsFromZeroToOne) {
  // Walks the enum by number, so an ease placed before Default or after CircInOut would go
  // untested.
  for (int e = static_cast<int>(Ease::Default); e <= static_cast<int>(Ease::CircInOut); ++e) {
    EXPECT_EQ(pf::applyEase(static_cast<Ease>(e), 0), 0.0) << e;
    EXPECT_EQ(pf::applyEase(static_cast<Ease>(e), 1), 1.0) << e;
    EXPECT_EQ(pf::applyEase(static_cast<Ease>(e), 1.5), 1.0) << e;  // a late step stays at the end
  }
}

TEST(EaseTest, BackEasesOvershootByAboutTenPercent) {
  double peak = 0, dip = 0, inOutLow = 0, inOutHigh = 1;
  for (int i = 1; i < 100; ++i) {
    double t = i / 100.0;
    peak = std::max(peak, pf::applyEase(Ease::BackOut, t));
    dip = std::min(dip, pf::applyEase(Ease::BackIn, t));
    inOutLow = std::min(inOutLow, pf::applyEase(Ease::BackInOut, t));
    inOutHigh = std::max(inOutHigh, pf::applyEase(Ease::BackInOut, t));
  }
  EXPECT_NEAR(peak, 1.1, 0.005);
  EXPECT_NEAR(dip, -0.1, 0.005);
  // The in-out form must swing the full tenth too; two plain Back curves at half size would reach
  // only about 0.05.
  EXPECT_NEAR(inOutLow, -0.1, 0.005);
  EXPECT_NEAR(inOutHigh, 1.1, 0.005);
  EXPECT_GT(pf::applyEase(Ease::BackOut, 0.7), 1.0);
}

}  // namespace
