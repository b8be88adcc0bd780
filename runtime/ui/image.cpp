/*
 * Keeps an image's fill within range and lets field visitors read or replace its sprite by name.
 */
#include "runtime/ui/image.h"

#include "runtime/core/math.h"
#include "runtime/resources/fields.h"

namespace fg {

void Image::set_fillAmount(float amount) {
  fill_amount_ = std::isnan(amount) ? 0.0f : math::ClampUnit(amount);
}

void Image::VisitFields(FieldVisitor& v) {
  Graphic::VisitFields(v);
  const std::string current = sprite_ ? sprite_->name : std::string();
  std::string name = current;
  Visit(v, "sprite", name);
  // Replaced only when the name changes, so a visitor that merely reads leaves a loaded sprite and
  // its texture in place.
  if (name != current) {
    sprite_.reset();
    if (!name.empty()) {
      sprite_ = std::make_shared<Sprite>();
      sprite_->name = std::move(name);
    }
  }
  float fill = fill_amount_;
  Visit(v, "fillAmount", fill);
  set_fillAmount(fill);
}

}  // namespace fg
