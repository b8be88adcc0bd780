#pragma once
// What the tests that play the park drive it with: the frame the game asks for (60 per second)
// and the screen point where the thumb goes down to steer the worker.
#include "runtime/core/vector2.h"

namespace fg::testing {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr Vector2 kStickCentre{540, 700};

}  // namespace fg::testing
