/*
 * Hands a bundle's item list to the field visitor passed in.
 */
#include "player/item_group.h"

#include "runtime/resources/fields.h"

namespace fg {

void ItemGroup::VisitFields(FieldVisitor& v) { FG_FIELD(v, itemList); }

}  // namespace fg
