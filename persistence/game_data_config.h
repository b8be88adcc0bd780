#pragma once
// The park-wide tuning and one shopGameData row per building kind, set on the scene object.
// Read-only once the scene is built.
#include <tsl/ordered_map.h>
#include <memory>
#include <vector>

#include "framework/timers/two_values.h"
#include "persistence/shop_game_data.h"
#include "runtime/core/ref.h"
#include "runtime/scene/component.h"

namespace fg {

class GameDataConfig : public Component {
 public:
  // Set when the component is created.
  static inline Ref<GameDataConfig> instance;

  // Seconds: period of a visitor's move time-out.
  float NPCMoveTimeOut = 2.0f;
  // Seconds between visitor waves at the park gate.
  float NPCCreateTime = 10.0f;
  // Visitors per wave, both ends included.
  TwoInt NPCCreatCount{1, 3};
  // Not read: the start money comes from the start pile.
  int32_t DefaultGold = 100;
  // Warehouse worker: seconds between restocking trips at level 0, and added per level.
  float shangHuoTime = 5.0f;
  float shangHuoTimePerLevel = -0.3f;
  // Warehouse worker: walking step (world units per step) at level 0, and added per level.
  float shangHuoSpeed = 0.3f;
  float shangHuoSpeedPerLv = 0.05f;
  std::vector<shopGameData> shopDatas;
  // Built from shopDatas when the component is created: the first row of a kind wins, later
  // rows of that kind are ignored. Rows are shared with the buildings of their kind.
  tsl::ordered_map<buildingType, std::shared_ptr<shopGameData>> shopDataDic;

  // Builds shopDataDic and sets instance.
  void Awake() override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;
  // Fills shopDataDic from shopDatas (what Awake does before it sets instance).
  void BuildShopDataDic();
};

}  // namespace fg
