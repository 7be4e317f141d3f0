#pragma once

#include <cstdint>
#include <random>

namespace pf {

// The one random generator of the game, seedable so that a run can be replayed exactly.
// The numbers depend only on the seed, on every platform. Its whole state is the seed and how
// many numbers were drawn since: restore() brings a generator back to it, so that a saved game
// goes on with the numbers it would have had.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }
  void reseed(std::uint64_t seed) { restore(seed, 0); }
  void restore(std::uint64_t seed, std::uint64_t drawn) {
    engine_.seed(seed);
    engine_.discard(drawn);
    seed_ = seed;
    drawn_ = drawn;
  }
  std::uint64_t seed() const { return seed_; }
  std::uint64_t drawn() const { return drawn_; }
  // Uniform in [0, 1), 53 bits.
  double next() {
    ++drawn_;
    return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
  }
  // Uniform whole number in lo..hi, both included.
  int between(int lo, int hi) { return lo + static_cast<int>(next() * (hi - lo + 1)); }

 private:
  std::mt19937_64 engine_;
  std::uint64_t seed_ = 1;
  std::uint64_t drawn_ = 0;
};

}  // namespace pf
