/*
 * Registers RectSize and exposes its size to whatever visitor walks the component's fields.
 */
#include "runtime/ui/rect_size.h"

#include "runtime/resources/component_registry.h"
#include "runtime/resources/fields.h"

namespace fg {

FG_REGISTER_COMPONENT(RectSize);

void RectSize::VisitFields(FieldVisitor& v) { FG_FIELD(v, size); }

}  // namespace fg
