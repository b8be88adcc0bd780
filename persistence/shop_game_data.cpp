/*
 * Hands one building kind's tuning values to a field visitor; a field missing from this list stays
 * invisible to it.
 */
#include "persistence/shop_game_data.h"

#include "runtime/resources/fields.h"

namespace fg {

void shopGameData::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, type);
  FG_FIELD(v, itemCount);
  FG_FIELD(v, itemCountMax);
  FG_FIELD(v, MaxLevel);
  FG_FIELD(v, levelUPCount);
  FG_FIELD(v, unlockPrice);
  FG_FIELD(v, levelUPPrice);
  FG_FIELD(v, buyTime);
  FG_FIELD(v, goldStackCount);
}

}  // namespace fg
