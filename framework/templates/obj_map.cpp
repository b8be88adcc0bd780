/*
 * Moves objects between use and per-key free lists: the marker on an object remembers its map and
 * key, so a release needs only the object.
 */
#include "framework/templates/obj_map.h"

#include "framework/helpers/compment_helper.h"
#include "framework/templates/free_list.h"

namespace fg {

std::vector<Ref<GameObject>>& ObjMap::GetList(const std::string& key) { return objDic[key]; }

void ObjMap::SetObjectManagedByMap(const std::string& key, GameObject* obj) {
  if (!obj) return;
  // An existing marker is reused, so a second call moves the object to the new key and map.
  auto* data = CompmentHelper::GetOrAddCompment<ObjMapData>(obj);
  data->key = key;
  data->map = this;
}

void ObjMap::SetFreeAObject(GameObject* obj) {
  if (!obj) return;
  auto* data = obj->GetComponent<ObjMapData>();
  if (!data) return;
  obj->SetActive(false);
  // Duplicates are not filtered, so release an object once per use.
  GetList(data->key).emplace_back(obj);
}

GameObject* ObjMap::GetFreeAObject(const std::string& key) { return TakeFreeObject(GetList(key)); }

void ObjMapData::setFree() {
  if (map) map->SetFreeAObject(gameObject());
}

}  // namespace fg
