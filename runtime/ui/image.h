#pragma once
#include <memory>

#include "runtime/ui/graphic.h"
#include "runtime/ui/sprite.h"

namespace fg {

// An overlay picture. A fill amount below 1 shows that share of it (progress rings and bars).
class Image final : public Graphic {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void set_sprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  float fillAmount() const { return fill_amount_; }
  // Clamped to [0, 1].
  void set_fillAmount(float amount);

  // A template names the sprite by its resource path ("sprite"); loading it makes a sprite
  // known by that name only.
  void VisitFields(FieldVisitor& v) override;

 private:
  std::shared_ptr<Sprite> sprite_;
  float fill_amount_ = 1.0f;
};

}  // namespace fg
