/*
 * Holds a colour as four floats for calculation or as four bytes for storage, with a conversion
 * from bytes to floats.
 */
#pragma once
#include <cstdint>
#include <string>

namespace fg {

// RGBA colour, each channel in [0, 1].
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float vr, float vg, float vb, float va = 1.0f) : r(vr), g(vg), b(vb), a(va) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  // These are 235/255 and 4/255, so the colour matches a byte colour of (255, 235, 4).
  static constexpr Color yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }

  static Color Lerp(Color x, Color y, float t);

  // Exact comparison per channel, with no tolerance for rounding.
  bool operator==(const Color& o) const = default;
  std::string ToString() const;
};

// A colour as four bytes, as level images store it.
struct Rgba8 {
  // The default is fully transparent, whereas a default Color is opaque.
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba8& o) const = default;
  // 255 becomes 1 and 51 becomes 0.2.
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

}  // namespace fg
