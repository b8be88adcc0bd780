#pragma once
// A picture for an image: a rectangle of a texture with a pivot.
#include <memory>
#include <string>

#include "runtime/core/rect.h"
#include "runtime/image/texture2d.h"

namespace fg {

struct Sprite {
  // The resource path it came from; the only part a template carries.
  std::string name;
  // Null for a sprite known by name only (not loaded: nothing here draws).
  std::shared_ptr<const Texture2D> texture;
  Rect rect;
  // Normalised within `rect`: (0.5, 0.5) is the centre.
  Vector2 pivot{0.5f, 0.5f};

  // The sprite covering `rect` of `texture`.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<const Texture2D> texture, Rect rect,
                                        Vector2 pivot, std::string name = {});
};

}  // namespace fg
