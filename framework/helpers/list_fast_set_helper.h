#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/ref.h"

namespace fg {

class GameObject;
class Transform;

class ListFastSetHelper {
 public:
  // Grows the slot list to `Count` with new instances of the template at `TemplatePath`, put
  // under `parent` keeping their template placement as local placement; then shows the slots
  // below `Count` and hides the rest. Returns only the new slots. A missing template stops the
  // growing (the loader says why); slots destroyed meanwhile are skipped.
  static std::vector<Ref<GameObject>> SetToCount(std::vector<Ref<GameObject>>& ItemSlotList,
                                                 int32_t Count, const std::string& TemplatePath,
                                                 Transform* parent);
};

}  // namespace fg
