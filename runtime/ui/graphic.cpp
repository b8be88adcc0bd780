/*
 * Exposes the tint to field visitors as "color"; subclasses call this before visiting their own
 * fields.
 */
#include "runtime/ui/graphic.h"

#include "runtime/resources/fields.h"

namespace fg {

void Graphic::VisitFields(FieldVisitor& v) { Visit(v, "color", color_); }

}  // namespace fg
