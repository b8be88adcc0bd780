/*
 * Turns a resource path into a texture and puts it on an image as a sprite. ChangeTextrue goes
 * through GetTexture, which reduces a failed load to null, so one null check covers it.
 */
#include "hud_audio/sprite_helper.h"

#include "runtime/core/log.h"
#include "runtime/image/texture2d.h"
#include "runtime/resources/resources.h"
#include "runtime/ui/image.h"

namespace fg {

std::shared_ptr<const Texture2D> Texture2DHelper::GetTexture(const std::string& path) {
  auto texture = Resources::LoadTexture(path);
  return texture ? texture.value() : nullptr;
}

void SpriteHelper::ChangeTextrue(Image* image, const std::string& path) {
  if (!image) return;
  auto texture = Texture2DHelper::GetTexture(path);
  if (!texture) {
    Log::Error("ChangeTextrueErro()=" + path);
    return;
  }
  // In texture pixels: a 64 by 32 texture gives the rectangle 0, 0, 64, 32.
  const Rect whole(0.0f, 0.0f, static_cast<float>(texture->width()),
                   static_cast<float>(texture->height()));
  image->set_sprite(Sprite::Create(texture, whole, {0.5f, 0.5f}, path));
}

}  // namespace fg
