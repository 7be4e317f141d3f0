#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace pf {

// A running 64-bit fingerprint of values fed one after another: the same values in the same
// order give the same result, and any change of a value or of the order almost surely another.
// It tells whether a picture changed; it is not for security.
class Digest {
 public:
  explicit Digest(std::uint64_t seed = 0) : h_(mix(seed)) {}

  Digest& add(std::uint64_t v) {
    h_ = mix(h_ ^ (mix(v) + 0x9E3779B97F4A7C15ull + (h_ << 6) + (h_ >> 2)));
    return *this;
  }
  // Doubles by their bits: 0.0 and -0.0 differ, which at worst draws a frame too many.
  Digest& add(double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return add(bits);
  }
  Digest& add(bool v) { return add(static_cast<std::uint64_t>(v ? 1 : 2)); }
  Digest& add(std::uint32_t v) { return add(static_cast<std::uint64_t>(v)); }
  Digest& add(int v) { return add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
  Digest& add(std::string_view s) {
    add(static_cast<std::uint64_t>(s.size()));
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      word = (word << 8) | static_cast<unsigned char>(s[i]);
      if (i % 8 == 7) add(word), word = 0;
    }
    return add(word);
  }

  std::uint64_t value() const { return h_; }

 private:
  // The finaliser of splitmix64: every bit of the input reaches every bit of the output.
  static std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::uint64_t h_;
};

}  // namespace pf
