/*
 * Keeps a tally for each level by comparing the park with what was last seen of it. Observe does
 * the comparing and writes differences into the newest tally; Summary and ProgressLine turn
 * results into text. A change of level root starts a new tally and drops the remembered cells and
 * buildings. Changes are seen only between two readings, so Observe has to run after each frame to
 * date them well.
 */
#include "autopilot/play_tally.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "economy/building_manager.h"
#include "economy/cangku_building.h"
#include "economy/shop_building.h"
#include "game_floor/level_info_config.h"
#include "garbage/garbage_item.h"
#include "park_map/grid_data.h"
#include "park_map/grid_map_manager.h"
#include "park_map/level_cube_type.h"
#include "persistence/building_type.h"
#include "persistence/player_data.h"
#include "runtime/scene/runtime.h"

namespace fg {

namespace {

// Every open building of the park, the ticket booth first.
std::vector<GameBuilding*> Buildings() {
  // The pointers are plain and the list is built anew for each reading; do not keep them across
  // frames.
  std::vector<GameBuilding*> out;
  BuildingManager* registry = BuildingManager::instance.get();
  if (!registry) return out;
  if (registry->ticketShop) out.push_back(registry->ticketShop.get());
  for (const Ref<ShopBuilding>& shop : registry->shopList)
    if (shop) out.push_back(shop.get());
  if (registry->cangku) out.push_back(registry->cangku.get());
  return out;
}

// "coffee stand 0_3" for a building's cell, "covered 3_2" for a cell a building covers, else the
// cell's kind.
std::string CellName(const GridData& cell, const std::string& key) {
  const buildingType kind = GridData::GetBuildingType(cell.gridType);
  if (kind != buildingType::unknow) return DisplayName(kind) + " " + key;
  if (cell.gridType == LevelCubeType::groupFollow) return "covered " + key;
  return std::string(ToString(cell.gridType)) + " " + key;
}

std::string Fixed(double v) {
  char text[32];
  // One decimal, so 12.34 becomes "12.3"; snprintf cuts off whatever would not fit the buffer.
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

}  // namespace

void PlayTally::Observe() {
  const double now = runtime_.time();
  Transform* root = LevelInfoConfig::levelRoot.get();
  GridMapManager* map = GridMapManager::instance.get();
  LevelInfoConfig* config = LevelInfoConfig::instance.get();
  // Between levels any of these may be missing; nothing is recorded then, and the remembered state
  // stays as it was.
  if (!root || !map || !config) return;
  // walked_ points into cells_, so the two must be cleared together. money_ is kept on purpose of
  // continuity: a change in the purse across the switch counts for the new level.
  if (root != root_.get()) {
    root_ = Ref<Transform>(root);
    LevelTally level;
    level.level = config->info.LevelNum;
    level.startedAt = now;
    levels_.push_back(level);
    cells_.clear();
    walked_.clear();
    buildingLevels_.clear();
  }
  // Taken after the push_back above, which may move the tallies. The list cannot be empty here,
  // because the first root seen differs from the empty root_.
  LevelTally& level = levels_.back();
  const double at = now - level.startedAt;
  // In this mode money, marks and visitors stay at their initial values.
  if (reading_ == Reading::kLevelBounds) {
    if (!level.ended() && config->info.IsLevelEnd) level.endedAfter = at;
    return;
  }

  if (PlayerData* player = PlayerData::instance.get()) {
    // Compares net amounts: 100 to 160 adds 60 to earned, while a gain of 50 and a payment of 20
    // between two readings show as 30 earned. The first reading only sets the starting amount.
    if (haveMoney_ && player->GoldPoint > money_) level.earned += player->GoldPoint - money_;
    if (haveMoney_ && player->GoldPoint < money_) level.spent += money_ - player->GoldPoint;
    money_ = player->GoldPoint;
    haveMoney_ = true;
  }
  // A cell counts as opened when it is seen going from closed to open; the cells the park is
  // built with open do not.
  size_t walk = 0;
  for (const auto& [key, cell] : map->initedData) {
    bool fresh = false;
    bool* seen = nullptr;
    // Usually the cells come in the same order as last time and the entry is found by position.
    // Keeping pointers to entries is sound because a std::map does not move them when others are
    // inserted.
    if (walk < walked_.size() && walked_[walk].cell == cell.get() && walked_[walk].key == key) {
      seen = walked_[walk].open;
    } else {
      // An existing key keeps its old state, so an opening is still noticed after a mismatch. A
      // new key starts with the present state and leaves no mark.
      auto [entry, added] = cells_.try_emplace(key, cell->IsUnlocked);
      fresh = added;
      seen = &entry->second;
      // Drops the remembered walk from the first mismatch on; the remaining cells then take this
      // branch too and rebuild it in the new order.
      walked_.resize(walk);
      walked_.push_back({cell.get(), key, seen});
    }
    ++walk;
    if (!fresh && cell->IsUnlocked && !*seen) level.opened.push_back({CellName(*cell, key), at});
    *seen = cell->IsUnlocked;
  }
  int32_t served = 0;
  for (GameBuilding* building : Buildings()) {
    const auto kind = static_cast<int32_t>(building->bType);
    auto [seen, fresh] = buildingLevels_.try_emplace(kind, building->level());
    // A jump from level 1 to 3 between two readings leaves a single mark, "to level 3".
    if (!fresh && building->level() > seen->second)
      level.levelled.push_back(
          {DisplayName(building->bType) + " to level " + std::to_string(building->level()), at});
    seen->second = building->level();
    if (auto* shop = dynamic_cast<ShopBuilding*>(building)) served += shop->servedCount;
  }
  // Assigned, not added: servedCount is a running total, and adding it on each reading would count
  // visitors again.
  level.served = served;
  // Only the first sight of the end is stored, so the time does not grow while the end screen
  // stays up.
  if (!level.ended() && config->info.IsLevelEnd) level.endedAfter = at;
}

int32_t PlayTally::endedLevels() const {
  int32_t n = 0;
  for (const LevelTally& level : levels_) n += level.ended();
  return n;
}

std::string PlayTally::Summary() const {
  std::string out;
  const double now = runtime_.time();
  for (const LevelTally& level : levels_) {
    // A level still running is measured up to now: begun at 30 s and read at 95 s, it shows 65.0
    // s.
    out += "level " + std::to_string(level.level) + ": ";
    out += level.ended() ? "ended after " + Fixed(level.endedAfter) + " s of game time"
                         : "not ended after " + Fixed(now - level.startedAt) + " s of game time";
    out += "; money earned " + std::to_string(level.earned) + ", spent " +
           std::to_string(level.spent) + "; visitors served " + std::to_string(level.served) +
           "\n";
    // Both kinds of mark in the order they happened.
    std::vector<std::pair<const LevelTally::Mark*, const char*>> marks;
    for (const LevelTally::Mark& mark : level.opened) marks.emplace_back(&mark, "opened");
    for (const LevelTally::Mark& mark : level.levelled) marks.emplace_back(&mark, "levelled");
    // Stability matters for marks of the same reading, which share one time: openings stay ahead
    // of level-ups, and each group keeps its order.
    std::stable_sort(marks.begin(), marks.end(),
                     [](const auto& a, const auto& b) { return a.first->at < b.first->at; });
    for (const auto& [mark, verb] : marks)
      out += "  " + Fixed(mark->at) + " s  " + verb + " " + mark->what + "\n";
  }
  return out;
}

// Apart from the level number, which comes from the tallies and is 0 before the first one, the
// figures are read from the park at the moment of the call.
std::string PlayTally::ProgressLine() const {
  const GridMapManager* map = GridMapManager::instance.get();
  int32_t open = 0, cells = 0;
  if (map)
    for (const auto& [key, cell] : map->initedData) cells += 1, open += cell->IsUnlocked;
  const PlayerData* player = PlayerData::instance.get();
  int32_t garbage = 0;
  if (const auto* registry = runtime_.FindFirstComponent<GarbageItemManager>())
    for (const Ref<GarbageItem>& item : registry->itemsList) garbage += item ? 1 : 0;
  return "level " + std::to_string(levels_.empty() ? 0 : levels_.back().level) + "  game " +
         Fixed(runtime_.time()) + " s  money " + std::to_string(player ? player->GoldPoint : 0) +
         "  garbage " + std::to_string(garbage) +
         "  cells " + std::to_string(open) + "/" + std::to_string(cells) + " open";
}

}  // namespace fg
