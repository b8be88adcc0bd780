#include "tooling/park_sample.h"

#include "economy/building_manager.h"
#include "economy/cangku_building.h"
#include "economy/shop_building.h"
#include "game_floor/level_info_config.h"
#include "park_map/grid_map_manager.h"
#include "persistence/player_data.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"
#include "visitors/npc_ai.h"

namespace fg {

int32_t ParkSample::LevelSum() const {
  int32_t sum = 0;
  for (const BuildingLevel& b : buildings) sum += b.level;
  return sum;
}

int32_t VisitorsInPark(Runtime& runtime) {
  int32_t visitors = 0;
  // Objects with a mind: its first one counts.
  runtime.ForEachComponentOfType<NpcAI>(
      [&](NpcAI& ai) { visitors += ai.gameObject()->GetComponent<NpcAI>() == &ai; });
  return visitors;
}

ParkSample SamplePark(Runtime& runtime, double time) {
  ParkSample s;
  s.time = time;
  if (PlayerData* player = PlayerData::instance.get()) s.money = player->GoldPoint;
  s.visitors = VisitorsInPark(runtime);
  if (GridMapManager* map = GridMapManager::instance.get())
    for (const auto& [key, cell] : map->initedData) s.cellsOpen += map->IsdataUnlocked(key);
  if (BuildingManager* registry = BuildingManager::instance.get()) {
    if (ShopBuilding* ticket = registry->ticketShop.get())
      s.buildings.push_back({ticket->bType, ticket->level()});
    for (const Ref<ShopBuilding>& shop : registry->shopList)
      if (shop) s.buildings.push_back({shop->bType, shop->level()});
    if (CangkuBuilding* house = registry->cangku.get())
      s.buildings.push_back({house->bType, house->level()});
  }
  if (LevelInfoConfig* config = LevelInfoConfig::instance.get()) s.levelDone = config->info.IsLevelEnd;
  return s;
}

}  // namespace fg
