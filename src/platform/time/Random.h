#pragma once

#include <cstdint>
#include <random>

namespace pf {

// The one random generator of the game, seedable so that a run can be replayed exactly.
// The numbers depend only on the seed, on every platform.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }
  void reseed(std::uint64_t seed) { engine_.seed(seed); seed_ = seed; }
  std::uint64_t seed() const { return seed_; }
  // Uniform in [0, 1), 53 bits.
  double next() { return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0); }
  // Uniform whole number in lo..hi, both included.
  int between(int lo, int hi) { return lo + static_cast<int>(next() * (hi - lo + 1)); }

 private:
  std::mt19937_64 engine_;
  std::uint64_t seed_ = 1;
};

}  // namespace pf
