/*
 * Hands out objects by resource path, taking a released one from that path's list before loading a
 * new instance. A caller gets an object, uses it, hides it and releases it under the same path, or
 * through the path stored on the object itself. All of this shares one set of lists, created on
 * first use.
 */
#include "framework/templates/template_path_config.h"

#include "framework/helpers/compment_helper.h"
#include "framework/templates/free_list.h"
#include "framework/templates/resource_helper.h"
#include "framework/templates/template_path_data.h"

namespace fg {

std::unique_ptr<TemplateObjMap> TemplatePathConfig::_objMap;

std::vector<Ref<GameObject>>& TemplateObjMap::GetList(const std::string& templatePath) {
  return objDic[templatePath];
}

void TemplateObjMap::SetFreeAObject(const std::string& templatePath, GameObject* obj) {
  GetList(templatePath).emplace_back(obj);
}

GameObject* TemplateObjMap::GetFreeAObject(const std::string& templatePath) {
  // The lookup itself creates the path's list, so a miss leaves an empty list behind.
  if (GameObject* obj = TakeFreeObject(GetList(templatePath))) return obj;
  return ResourceHelper::LoadRes(templatePath);
}

TemplateObjMap& TemplatePathConfig::objMap() {
  if (!_objMap) _objMap = std::make_unique<TemplateObjMap>();
  return *_objMap;
}

GameObject* TemplatePathConfig::Create(const std::string& path) {
  return ResourceHelper::LoadRes(path);
}

GameObject* TemplatePathConfig::GetObject(const std::string& path, bool isSaveTemplatePath) {
  GameObject* obj = objMap().GetFreeAObject(path);
  // A reused object may already carry the component; it is then kept and only its path is written
  // again. A failed load gives null and skips this.
  if (obj && isSaveTemplatePath)
    CompmentHelper::GetOrAddCompment<TemplatePathData>(obj)->templatePath = path;
  return obj;
}

void TemplatePathConfig::SetFreeObject(const std::string& path, GameObject* obj) {
  objMap().SetFreeAObject(path, obj);
}

void TemplatePathConfig::SetFreeObject(GameObject* obj) {
  if (!obj) return;
  if (auto* data = obj->GetComponent<TemplatePathData>()) SetFreeObject(data->templatePath, obj);
}

}  // namespace fg
