/*
 * Hands out game objects by name, reusing a released one before instantiating another. Two tables
 * use names as keys: one holds free objects, the other templates kept after their first load. A
 * released object is found again only by asking for the key it was released under.
 */
#include "framework/templates/object_pool.h"

#include "framework/templates/free_list.h"
#include "framework/templates/resource_helper.h"
#include "runtime/scene/runtime.h"

namespace fg {

ObjectPool& ObjectPool::GetInstance() {
  static ObjectPool pool;
  return pool;
}

GameObject* ObjectPool::GetObj(const std::string& objName, const std::string& templatePath) {
  if (auto it = Pool.find(objName); it != Pool.end())
    if (GameObject* obj = TakeFreeObject(it->second)) return obj;
  std::shared_ptr<const Template>& cached = Templates[objName];
  if (!cached) cached = ResourceHelper::LoadObj(templatePath);
  if (!cached) {
    // The lookup above inserted an empty slot; erasing it leaves `cached` dangling, so nothing may
    // use it afterwards.
    Templates.erase(objName);
    return nullptr;
  }
  GameObject* obj = cached->Instantiate();
  if (obj) obj->set_name(objName);
  return obj;
}

void ObjectPool::RecycleObj(const std::string& key, GameObject* Obj) {
  if (!Obj) return;
  Obj->SetActive(false);
  auto it = Pool.find(key);
  // Entries destroyed since (a scene change, say) hold no place.
  if (it != Pool.end()) std::erase_if(it->second, [](const Ref<GameObject>& r) { return !r; });
  if (it == Pool.end()) {
    Pool[key].emplace_back(Obj);
  } else if (it->second.size() > static_cast<size_t>(maxObjNum)) {
    // With maxObjNum at 100, a release that finds 100 live entries is kept as the 101st, and the
    // next one is destroyed.
    Destroy(Obj);
  } else {
    it->second.emplace_back(Obj);
  }
}

}  // namespace fg
