#include <gtest/gtest.h>

#include <vector>

#include "platform/time/Random.h"

namespace {

// A generator brought back to a seed and a count of numbers drawn goes on as the one it was
// taken from, whatever it drew before.
TEST(Random, ARestoredGeneratorGoesOnWithTheSameNumbers) {
  pf::Random first(42);
  for (int i = 0; i < 1000; ++i) first.next();
  ASSERT_EQ(first.drawn(), 1000u);
  pf::Random other(7);
  other.next();
  other.restore(first.seed(), first.drawn());
  std::vector<double> a, b;
  for (int i = 0; i < 5; ++i) {
    a.push_back(first.next());
    b.push_back(other.next());
  }
  EXPECT_EQ(a, b);
  EXPECT_EQ(other.drawn(), 1005u);
  other.reseed(42);
  EXPECT_EQ(other.drawn(), 0u);
}

}  // namespace
