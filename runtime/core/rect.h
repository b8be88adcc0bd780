#pragma once
#include "runtime/core/vector2.h"

namespace fg {

// An axis-aligned rectangle from its lower-left corner (x, y) and its size.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float vx, float vy, float w, float h) : x(vx), y(vy), width(w), height(h) {}
  // The rectangle of that size centred on `centre`.
  static Rect FromCentre(Vector2 centre, Vector2 size) {
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
  }

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included.
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
  bool operator==(const Rect& o) const = default;
};

}  // namespace fg
