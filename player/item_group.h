#pragma once
// Marks a template that bundles several item objects; one of them is used and the bundle
// dropped (ItemLine::CreateOneItem).
#include <vector>

#include "runtime/scene/game_object.h"

namespace fg {

class ItemGroup : public Component {
 public:
  std::vector<Ref<GameObject>> itemList;

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
