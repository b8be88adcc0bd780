#pragma once
// Making objects from resource paths, with optional reuse of released ones.
#include <memory>
#include <string>

#include "framework/templates/template_obj_map.h"

namespace fg {

class GameObject;

class TemplatePathConfig {
 public:
  static inline const std::string lazerBullet = "Level/LazerBullet/LazerBullet";

  // The process's reuse lists, created on first use.
  static TemplateObjMap& objMap();

  // Always a new instance (ResourceHelper::LoadRes); null when the template is missing.
  static GameObject* Create(const std::string& path);
  // A released object of that path or a new instance; with `isSaveTemplatePath` it carries a
  // TemplatePathData naming the path, so that SetFreeObject(obj) can release it.
  static GameObject* GetObject(const std::string& path, bool isSaveTemplatePath);
  static void SetFreeObject(const std::string& path, GameObject* obj);
  // Releases under the object's TemplatePathData path; nothing without one.
  static void SetFreeObject(GameObject* obj);

 private:
  static std::unique_ptr<TemplateObjMap> _objMap;
};

}  // namespace fg
