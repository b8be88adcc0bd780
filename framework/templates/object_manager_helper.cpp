/*
 * Creates objects from live originals, templates or resource paths, and fills or trims
 * dictionaries that hold them by index. Copies of originals and templates pass through Shown for
 * their name and active state, while paths go to ResourceHelper.
 */
#include "framework/templates/object_manager_helper.h"

#include "framework/templates/resource_helper.h"
#include "runtime/resources/instantiate.h"
#include "runtime/scene/runtime.h"

namespace fg {
namespace {

GameObject* Shown(GameObject* go) {
  if (!go) return nullptr;
  StripCloneFromName(go);
  go->SetActive(true);
  return go;
}

}  // namespace

void ObjectManagerHelper::AddNewObjectToDic(const std::string& PrefebPath, ObjectDic* dic,
                                            int32_t FromIndex, int32_t ToIndex) {
  if (!dic) return;
  // The 64-bit counter lets the loop end when ToIndex is the largest int32_t.
  for (int64_t i = FromIndex; i <= ToIndex; ++i) {
    const auto index = static_cast<int32_t>(i);
    if (dic->count(index)) continue;
    // A failed creation adds no entry, so a later call tries that index again.
    if (GameObject* go = CreateObject(PrefebPath)) (*dic)[index] = go;
  }
}

void ObjectManagerHelper::ClearObjectInDicWithoutIndex(ObjectDic* dic, int32_t FromIndex,
                                                       int32_t ToIndex) {
  if (!dic) return;
  for (auto it = dic->begin(); it != dic->end();) {
    // Entries inside the range stay: 3 to 5 keeps those three indices, and a reversed range keeps
    // none.
    if (it->first >= FromIndex && it->first <= ToIndex) {
      ++it;
      continue;
    }
    Destroy(it->second);
    // The object is destroyed while its entry still exists; erase then returns the next entry, as
    // the old iterator is no longer valid.
    it = dic->erase(it);
  }
}

void ObjectManagerHelper::ClearObjectDic(ObjectDic* dic) {
  if (!dic) return;
  for (auto& [index, obj] : *dic) Destroy(obj);
  dic->clear();
}

GameObject* ObjectManagerHelper::CreateObject(GameObject* original, Transform* parent,
                                              bool worldPosStay) {
  return original ? Shown(Instantiate(*original, parent, worldPosStay)) : nullptr;
}

GameObject* ObjectManagerHelper::CreateObject(GameObject* original) {
  return CreateObject(original, nullptr, false);
}

GameObject* ObjectManagerHelper::CreateObject(const Template& source, Transform* parent,
                                              bool worldPosStay) {
  return Shown(source.Instantiate(parent, worldPosStay));
}

GameObject* ObjectManagerHelper::CreateObject(const Template& source) {
  return CreateObject(source, nullptr, false);
}

GameObject* ObjectManagerHelper::CreateObject(const std::string& path) {
  return ResourceHelper::LoadRes(path);
}

}  // namespace fg
