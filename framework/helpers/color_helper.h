#pragma once
#include "runtime/core/color.h"

namespace fg {

class ColorHelper {
 public:
  // From 0-255 channel values; opaque.
  static Color CreateColor(float R, float G, float B) {
    return {R / 255.0f, G / 255.0f, B / 255.0f, 1.0f};
  }
  // Red, green and blue exactly equal; alpha is not compared.
  static bool IsSameColor(Color c1, Color c2) {
    return c1.r == c2.r && c1.g == c2.g && c1.b == c2.b;
  }
};

}  // namespace fg
