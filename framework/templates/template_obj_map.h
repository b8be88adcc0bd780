#pragma once
// Released objects kept for reuse, one first-in-first-out list per resource path.
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/core/ref.h"

namespace fg {

class GameObject;

class TemplateObjMap {
 public:
  // Free objects by resource path, oldest released first. A list is never removed.
  std::unordered_map<std::string, std::vector<Ref<GameObject>>> objDic;

  // The path's free list, created empty on first use.
  std::vector<Ref<GameObject>>& GetList(const std::string& templatePath);
  // Appends `obj` to the path's list as it is: the releasing code hides it first. Nothing
  // stops an object from being released twice (it would then be handed out twice).
  void SetFreeAObject(const std::string& templatePath, GameObject* obj);
  // The object released longest ago under this exact path, shown again; a new instance of the
  // template when there is none. Entries destroyed since their release are dropped.
  GameObject* GetFreeAObject(const std::string& templatePath);
};

}  // namespace fg
