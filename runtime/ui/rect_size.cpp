/*
 * Passes an overlay element's rectangle size to a field visitor.
 */
#include "runtime/ui/rect_size.h"

#include "runtime/resources/fields.h"

namespace fg {

void RectSize::VisitFields(FieldVisitor& v) { FG_FIELD(v, size); }

}  // namespace fg
