/*
 * Changes one property of an object found by path, or reshapes a hierarchy it is handed. The
 * path-based setters share FindObject, whose null result for a missing root or child ends the call
 * quietly. The layer change recurses through the children, and the random thinning destroys them
 * one by one.
 */
#include "framework/helpers/object_fast_set_helper.h"

#include <algorithm>

#include "framework/math/random_helper.h"
#include "runtime/scene/runtime.h"
#include "runtime/ui/image.h"
#include "runtime/ui/text_label.h"

namespace fg {

GameObject* ObjectFastSetHelper::FindObject(Transform* root, const std::string& path) {
  if (!root) return nullptr;
  Transform* t = root->Find(path);
  return t ? t->gameObject() : nullptr;
}

void ObjectFastSetHelper::SetImageRate(Transform* root, const std::string& path, float rate) {
  if (GameObject* go = FindObject(root, path))
    if (auto* image = go->GetComponent<Image>()) image->set_fillAmount(rate);
}

void ObjectFastSetHelper::SetText(Transform* root, const std::string& path, std::string textDesc) {
  if (GameObject* go = FindObject(root, path))
    if (auto* label = go->GetComponent<TextLabel>()) label->set_text(std::move(textDesc));
}

void ObjectFastSetHelper::SetActive(Transform* root, const std::string& path, bool active) {
  if (GameObject* go = FindObject(root, path)) go->SetActive(active);
}

void ObjectFastSetHelper::SetParent(Transform* child, Transform* parent) {
  if (!child) return;
  child->SetParent(parent);
  // Reset after the re-parenting because a local position is measured from the current parent;
  // with a null parent the child lands on the world origin.
  child->set_localPosition(Vector3::zero());
}

void ObjectFastSetHelper::SetAllChildLayer(GameObject* obj, int32_t layer) {
  if (!obj) return;
  obj->set_layer(layer);
  for (Transform* child : obj->transform()->children())
    SetAllChildLayer(child->gameObject(), layer);
}

void ObjectFastSetHelper::RandDestroyChildLeftNum(GameObject* obj, int32_t leftNum) {
  if (!obj) return;
  Transform* t = obj->transform();
  // Without the clamp a negative leftNum would keep the loop running on an object with no children
  // left.
  const int32_t keep = std::max(leftNum, 0);
  // DestroyNow is needed because the loop ends on childCount, which has to fall in each round. The
  // index is drawn from the current count: 5 children and leftNum 2 take three rounds, over 5, 4
  // and 3.
  while (t->childCount() > keep)
    DestroyNow(t->GetChild(RandomHelper::RandIndex(t->childCount()))->gameObject());
}

}  // namespace fg
