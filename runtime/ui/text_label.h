#pragma once
// Text labels: `Text` on the screen overlay, `TextMesh` in the 3D world. Code that only sets
// what a label says takes either through their base, TextLabel.
#include <string>

#include "runtime/ui/graphic.h"

namespace fg {

class TextLabel : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void set_text(std::string value) { text_ = std::move(value); }
  // Pixels on the overlay; world units × 100 in the 3D world.
  int32_t fontSize() const { return font_size_; }
  void set_fontSize(int32_t size) { font_size_ = size < 0 ? 0 : size; }

  void VisitFields(FieldVisitor& v) override;

 protected:
  TextLabel() = default;

 private:
  std::string text_;
  int32_t font_size_ = 40;
};

class Text final : public TextLabel {};

class TextMesh final : public TextLabel {};

}  // namespace fg
