#pragma once
// A stock box of the warehouse: a pile of one goods kind that the warehouse worker fills. While
// the park worker stands on it, it tosses him one item every 0.3 s, up to the warehouse's
// carrying limit for the kind (goods still in flight to him count).
#include <vector>

#include "framework/timers/cool_time.h"
#include "persistence/building_type.h"
#include "runtime/core/ref.h"
#include "runtime/scene/component.h"

namespace fg {

class CangkuBuilding;
class ItemFlyToPlayer;
class ItemLine;

class ItemStockTrigger : public Component {
 public:
  Ref<ItemLine> items;
  Ref<CangkuBuilding> cangku;
  CoolTime flycd{0.3f};
  buildingType type = buildingType::ticket;
  // Where the pile stands, and where the warehouse worker stands to fill it.
  Ref<GameObject> boxPos;
  Ref<GameObject> itemCreatePos;
  // Flights to the park worker not yet arrived.
  std::vector<Ref<ItemFlyToPlayer>> flyingObject;

  // Pile capacity by kind: coffee 8, bear 20, balloon 5, others 8.
  static int32_t BoxCapacity(buildingType vType);

  // Every physics step while the park worker stands on the box.
  void TriggerObject();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
