/*
 * Registers the bundle component and shows its item list to field visitors.
 */
#include "player/item_group.h"

#include "runtime/resources/component_registry.h"
#include "runtime/resources/fields.h"

namespace fg {

FG_REGISTER_COMPONENT(ItemGroup);

void ItemGroup::VisitFields(FieldVisitor& v) { FG_FIELD(v, itemList); }

}  // namespace fg
