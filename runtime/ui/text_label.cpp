/*
 * Exposes a label's fields to a visitor, which writes past set_fontSize, so negative sizes are
 * raised to 0 here too.
 */
#include "runtime/ui/text_label.h"

#include "runtime/resources/fields.h"

namespace fg {

void TextLabel::VisitFields(FieldVisitor& v) {
  Graphic::VisitFields(v);
  Visit(v, "text", text_);
  Visit(v, "fontSize", font_size_);
  if (font_size_ < 0) font_size_ = 0;
}

}  // namespace fg
