#pragma once
// The HUD stock panel: one entry (the stand's icon, its stock on the entry's first child) per
// goods stand, handed out in the order the stands first appear.
#include <cstdint>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "persistence/building_type.h"
#include "runtime/scene/game_object.h"

namespace fg {

class ShopBuilding;

class ShopCountUI : public Component {
 public:
  // Set when created.
  static inline Ref<ShopCountUI> instance;

  // The panel's children in child order, filled on the first frame.
  std::vector<Ref<GameObject>> shopList;
  // Which entry shows which stand.
  tsl::ordered_map<buildingType, int32_t> buildingIndexDic;

  // Gives a goods stand the first free entry; a stand already shown, or a kind that is no
  // goods stand, gets none.
  void ActiveUI(ShopBuilding* shop);
  // Each entry shows its stand's stock, red at 0 or less.
  void FlushCount();
  // The icon of a goods stand kind; empty for other kinds.
  static std::string BuildingImagePath(buildingType vType);

  void Awake() override;
  void Start() override;
};

}  // namespace fg
