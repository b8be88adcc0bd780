/*
 * Hands out pooled objects from the front of a list, discarding dead entries until one is usable.
 */
#include "framework/templates/free_list.h"

namespace fg {

GameObject* TakeFreeObject(std::vector<Ref<GameObject>>& list) {
  while (!list.empty()) {
    GameObject* obj = list.front().get();
    list.erase(list.begin());
    if (!obj || obj->IsDestroying()) continue;
    obj->SetActive(true);
    return obj;
  }
  return nullptr;
}

}  // namespace fg
