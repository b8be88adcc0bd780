#pragma once
#include <cstdint>

namespace fg {

// The phone screen the game is laid out for, portrait, in pixels. Screen points have their
// origin at the lower-left corner, x to the right and y up.
struct Screen {
  static constexpr int32_t width = 1080;
  static constexpr int32_t height = 1920;
};

}  // namespace fg
