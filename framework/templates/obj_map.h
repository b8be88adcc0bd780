#pragma once
// Released objects kept for reuse under caller-chosen keys. Objects join a map through their
// ObjMapData marker and are hidden (deactivated) while free.
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/core/ref.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/component.h"

namespace fg {

class GameObject;

class ObjMap {
 public:
  // Free objects by key, oldest released first.
  std::unordered_map<std::string, std::vector<Ref<GameObject>>> objDic;

  // The key's free list, created empty on first use.
  std::vector<Ref<GameObject>>& GetList(const std::string& key);
  // Marks `obj` as managed by this map under `key` (attaching its ObjMapData if needed).
  void SetObjectManagedByMap(const std::string& key, GameObject* obj);
  // Hides `obj` and appends it to the list of its ObjMapData key; nothing without one.
  void SetFreeAObject(GameObject* obj);
  // The first free object of the key, removed from the list and shown; null when there is
  // none (nothing is created). Entries destroyed since their release are dropped.
  GameObject* GetFreeAObject(const std::string& key);
};

class ObjMapData : public Component {
 public:
  std::string key;
  // The map that manages this object; it must outlive the object's use of it.
  ObjMap* map = nullptr;

  // Releases this object into its map.
  void setFree();
  void VisitFields(FieldVisitor& v) override { FG_FIELD(v, key); }
};

}  // namespace fg
