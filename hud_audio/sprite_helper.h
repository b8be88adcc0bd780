#pragma once
// Pictures for overlay images from PNG files under the content folder.
#include <memory>
#include <string>

namespace fg {

class Image;
class Texture2D;

class Texture2DHelper {
 public:
  // The texture at a resource path ("Game/ui/ui_kafei" -> Game/ui/ui_kafei.png), read once and
  // kept; null when it cannot be read.
  static std::shared_ptr<const Texture2D> GetTexture(const std::string& path);
};

class SpriteHelper {
 public:
  // Puts the texture at `path` on the image as a sprite covering it whole, pivot at the
  // centre. Without a texture the image keeps its sprite and the log says which path failed.
  static void ChangeTextrue(Image* image, const std::string& path);
};

}  // namespace fg
