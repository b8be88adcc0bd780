#include "tooling/park_sample.h"

#include <typeinfo>
#include <utility>
#include <vector>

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

namespace {

// Whether a component is a visitor's mind (an NpcAI or a kind of one), worked out once per type
// of component: a failed cast costs more than the lookup, and a visitor's mind comes after its
// agent and its mover.
bool IsMind(const Component& c) {
  static thread_local std::vector<std::pair<const std::type_info*, bool>> known;
  const std::type_info* type = &typeid(c);
  for (const auto& [t, mind] : known)
    if (t == type) return mind;
  const bool mind = dynamic_cast<const NpcAI*>(&c) != nullptr;
  known.emplace_back(type, mind);
  return mind;
}

}  // namespace

int32_t VisitorsInPark(Runtime& runtime) {
  int32_t visitors = 0;
  // Objects with a mind: its first one (what GetComponent finds) counts.
  runtime.ForEachComponentOfType<NpcAI>([&](NpcAI& ai) {
    for (const auto& c : ai.gameObject()->components())
      if (!c->IsDestroying() && IsMind(*c)) {
        visitors += c.get() == &ai;
        return;
      }
  });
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
    s.buildings.reserve(registry->shopList.size() + 2);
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
