/*
 * Builds a shared sprite from its parts, taking over the given texture pointer and name and
 * copying the rectangle and pivot.
 */
#include "runtime/ui/sprite.h"

namespace fg {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<const Texture2D> texture, Rect rect,
                                       Vector2 pivot, std::string name) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->texture = std::move(texture);
  sprite->rect = rect;
  sprite->pivot = pivot;
  return sprite;
}

}  // namespace fg
