#pragma once
// One process-wide pool of released objects by caller-chosen name. The template of a name is
// loaded the first time the name is asked for; later calls with the same name use it whatever
// path they give.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/core/ref.h"
#include "runtime/resources/template.h"

namespace fg {

class GameObject;

class ObjectPool {
 public:
  static ObjectPool& GetInstance();

  // A list holds at most maxObjNum + 1 live objects: a release onto a longer list destroys.
  int32_t maxObjNum = 100;
  std::unordered_map<std::string, std::vector<Ref<GameObject>>> Pool;
  std::unordered_map<std::string, std::shared_ptr<const Template>> Templates;

  // The first free object of that name, shown; otherwise a new instance named exactly
  // `objName` (null when the template is missing). Destroyed entries are dropped.
  GameObject* GetObj(const std::string& objName, const std::string& templatePath);
  // Hides `Obj` and keeps it under `key`, or destroys it when the key's list holds more than
  // maxObjNum objects that still exist.
  void RecycleObj(const std::string& key, GameObject* Obj);

 private:
  ObjectPool() = default;
};

}  // namespace fg
