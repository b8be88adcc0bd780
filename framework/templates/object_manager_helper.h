#pragma once
// Filling and clearing index-keyed object tables, and making instances placed and shown.
#include <cstdint>
#include <map>
#include <string>

#include "runtime/core/ref.h"
#include "runtime/resources/template.h"

namespace fg {

class GameObject;
class Transform;

class ObjectManagerHelper {
 public:
  using ObjectDic = std::map<int32_t, Ref<GameObject>>;

  // For every index in [FromIndex, ToIndex] without an entry, stores a new instance of the
  // template at PrefebPath (none when the template is missing). A null table does nothing.
  static void AddNewObjectToDic(const std::string& PrefebPath, ObjectDic* dic, int32_t FromIndex,
                                int32_t ToIndex);
  // Destroys (where still alive) and removes every entry outside [FromIndex, ToIndex].
  static void ClearObjectInDicWithoutIndex(ObjectDic* dic, int32_t FromIndex, int32_t ToIndex);
  // Destroys (where still alive) and removes every entry.
  static void ClearObjectDic(ObjectDic* dic);

  // A copy of a live object, or an instance of a loaded template, under `parent` (keeping its
  // world placement with worldPosStay, else its local one), named without "(Clone)", active.
  static GameObject* CreateObject(GameObject* original, Transform* parent, bool worldPosStay);
  static GameObject* CreateObject(GameObject* original);
  static GameObject* CreateObject(const Template& source, Transform* parent, bool worldPosStay);
  static GameObject* CreateObject(const Template& source);
  // ResourceHelper::LoadRes(path): active or not as saved.
  static GameObject* CreateObject(const std::string& path);
};

}  // namespace fg
