/*
 * Keeps message recording switched off: Save discards its arguments, and Start destroys the
 * component's object.
 */
#include "persistence/json_record_helper.h"

#include "runtime/scene/runtime.h"

namespace fg {

void JsonRecordHelper::Save(int32_t /*headCode*/, const std::string& /*JsonStr*/) {}

void JsonRecordHelper::Start() { Destroy(gameObject()); }

}  // namespace fg
