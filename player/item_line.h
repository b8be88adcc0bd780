#pragma once
// A visible stack of one kind of goods: each new item sits one kind-dependent spacing above the
// previous one, turned by a small random angle about the vertical axis. The items are children
// of the stack's anchor, bottom first.
#include <cstdint>
#include <string>
#include <vector>

#include "persistence/building_type.h"
#include "runtime/core/vector3.h"
#include "runtime/scene/game_object.h"

namespace fg {

class ItemLine : public Component {
 public:
  buildingType type = buildingType::ticket;
  std::vector<Ref<GameObject>> itemList;
  // Capacity seen by IsItemLineMax().
  int32_t maxNum = 8;

  // Re-parents the item under the stack, on top of it.
  void AddItem(GameObject* vItem);
  // `count` new items of the stack's kind from its template (a bundle counts as one item).
  void AddCount(int32_t count);
  bool IsItemLineMax() const { return static_cast<int32_t>(itemList.size()) >= maxNum; }
  // Where an item flying onto the stack lands: the anchor when empty, else one spacing above
  // the top item.
  Vector3 GetFlyToPos() const;

  // One loose goods object of a kind, from its template; a bundle gives one of its items at
  // random, moved under the level root. Null when the kind has no template.
  static GameObject* CreateOneItem(buildingType vType);

  // Units between two items of a kind.
  static float Spacing(buildingType vType);
  // The kind's goods template; the empty path for kinds without goods.
  static std::string TemplatePath(buildingType vType);

  void VisitFields(FieldVisitor& v) override;

 private:
  Vector3 getPos(int32_t index) const;
};

}  // namespace fg
