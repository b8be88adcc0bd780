/*
 * Hides an object by swapping its local position for a far-off one, with the state kept in a
 * component on that object.
 */
#include "framework/templates/object_hide.h"

#include "framework/helpers/compment_helper.h"

namespace fg {

void ObjectHide::SetVisible(GameObject* obj, bool vIsVisible) {
  if (!obj) return;
  CompmentHelper::GetOrAddCompment<ObjectHide>(obj)->SetVisible(vIsVisible);
}

void ObjectHide::SetVisible(bool vIsVisible) {
  // Showing an already visible object saves and rewrites the same position, so it stays put.
  if (IsVisible) OldPos = transform()->localPosition();
  transform()->set_localPosition(vIsVisible ? OldPos : FarAwayPos);
  IsVisible = vIsVisible;
}

}  // namespace fg
