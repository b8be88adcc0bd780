#pragma once
// The tweens' own random source (xorshift64*), so that the runtime needs nothing of the game's.
// Each runtime's tweens start from the same seed: the same calls give the same shakes.
#include <cstdint>

namespace fg {

class ShakeRandom {
 public:
  explicit ShakeRandom(uint64_t seed = 1) { Seed(seed); }
  // Seed 0 is taken as 1 (xorshift has no zero state).
  void Seed(uint64_t seed) { state_ = seed ? seed : 1; }
  // Uniform in [0, 1).
  float Value() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const uint64_t r = state_ * 2685821657736338717ull;
    return static_cast<float>(r >> 40) / 16777216.0f;  // top 24 bits
  }
  float Range(float min, float max) { return min + (max - min) * Value(); }

 private:
  uint64_t state_ = 1;
};

}  // namespace fg
