/*
 * Finds the connected part of the park, builds the objects of its cells and refreshes the
 * neighbours when a cell is opened. CreateMap floods from the start cell into initedData, enters
 * that region in unlockedDataDic and creates each cell through CreatGridDataOBJ, then places the
 * player at the start point found on the way. UnlockGrid later marks a cell open and runs the same
 * creation for it and its neighbours. Cells are shared between the tables, so a flag set through
 * one is seen through the others. Awake must have filled the path table before CreateMap runs.
 */
#include "park_map/grid_map_manager.h"

#include "economy/game_building.h"
#include "framework/math/rotation_helper.h"
#include "framework/templates/template_path_config.h"
#include "park_map/born_pos.h"
#include "park_map/check_grid_unlock.h"
#include "park_map/delay_show_grid.h"
#include "park_map/grid_default_object.h"
#include "park_map/nav_mesh_floor.h"
#include "park_map/unlock_floor_trigger.h"
#include "park_map/unlock_floor_trigger_manager.h"
#include "persistence/player_data.h"
#include "player/player_worker.h"
#include "runtime/navigation/nav_mesh_source.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

namespace {

// The side neighbours in the order the fill and the rebuild try them.
constexpr int32_t kNeighbours[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

void HideFirstMesh(GameObject& obj) {
  if (auto* mesh = obj.GetComponentInChildren<MeshRenderer>(true)) mesh->set_enabled(false);
}

void HideDecorations(GameObject& floor) {
  for (GridDefaultObject* decoration : floor.GetComponentsInChildren<GridDefaultObject>(true))
    decoration->gameObject()->SetActive(false);
}

}  // namespace

void GridMapManager::Awake() {
  levelCubePathDic.insert({LevelCubeType::group1, "Game/prefabs/group/group01"});
  levelCubePathDic.insert({LevelCubeType::group2, "Game/prefabs/group/group02"});
  levelCubePathDic.insert({LevelCubeType::group3, "Game/prefabs/group/group03"});
  levelCubePathDic.insert({LevelCubeType::group4, "Game/prefabs/group/group04"});
  levelCubePathDic.insert({LevelCubeType::group5, "Game/prefabs/group/group05"});
  levelCubePathDic.insert({LevelCubeType::group6, "Game/prefabs/group/group06"});
  levelCubePathDic.insert({LevelCubeType::group7, "Game/prefabs/group/group07"});
  levelCubePathDic.insert({LevelCubeType::group8, "Game/prefabs/group/group08"});
  instance = this;
}

void GridMapManager::CreateMap() {
  CheckInitLevelCube();
  CreatNextLevelMap();
  InitPlayer();
}

void GridMapManager::CheckInitLevelCube() {
  // The table keeps pixel order, so with several start cells the first one wins: lowest z, then
  // lowest x.
  for (const auto& [key, cell] : gridDataDic) {
    if (cell->gridType == LevelCubeType::group1) {
      bornData = cell;
      break;
    }
  }
  if (!bornData) return;
  levelChecking = 1;
  std::vector<std::shared_ptr<GridData>>& region = levelCubeDic[levelChecking];
  // Depth-first preorder with an explicit stack: neighbours are pushed in reverse so that
  // they are tried in order, each one's whole fill before the next.
  std::vector<std::pair<int32_t, int32_t>> pending{{bornData->x(), bornData->z()}};
  // From (5, 5) the pushes end with (6, 5), which is popped next. A cell can be pushed by several
  // neighbours; the initedData test drops the repeats, and positions with no cell end the spread,
  // so the loop finishes.
  while (!pending.empty()) {
    const auto [x, z] = pending.back();
    pending.pop_back();
    std::string key = GridData::GetGridKey(x, z);
    if (initedData.contains(key)) continue;
    auto found = gridDataDic.find(key);
    if (found == gridDataDic.end()) continue;
    region.push_back(found->second);
    initedData.insert({std::move(key), found->second});
    for (int32_t n = 3; n >= 0; --n)
      pending.emplace_back(x + kNeighbours[n][0], z + kNeighbours[n][1]);
  }
}

void GridMapManager::CreatNextLevelMap() {
  // With one region the first call passes (1 < 1 is false) and opens region 1; a second call stops
  // here, as 1 < 2.
  if (static_cast<int32_t>(levelCubeDic.size()) < levelUnlocked + 1) return;
  ++levelUnlocked;
  auto region = levelCubeDic.find(levelUnlocked);
  if (region == levelCubeDic.end()) return;
  // The whole region goes in before a tile is made, because GetFilePath looks neighbours up in
  // this table; adding cell by cell would give early tiles borders towards open cells not yet
  // entered.
  for (const auto& cell : region->second) unlockedDataDic.insert({cell->GetGridKey(), cell});
  // Creating a building can open its covered cells and rebuild their neighbours, but never
  // adds to the shown map, so this walk sees a stable table.
  for (size_t i = 0; i < unlockedDataDic.size(); ++i)
    CreatGridDataOBJ(*(unlockedDataDic.begin() + static_cast<std::ptrdiff_t>(i))->second);
}

// Can run many times for one cell: a closed cell gets at most a pad, a cell whose tile exists gets
// only a new tile, and just the first creation adds a building or walkable block.
GameObject* GridMapManager::CreatGridDataOBJ(GridData& v) {
  if (!v.IsUnlocked) {
    if (v.gridType != LevelCubeType::groupFollow) CreatePad(v);
    return nullptr;
  }
  const Vector3 pos = GridData::GetGridPos(v.x(), v.z());
  // The template name encodes which neighbours are open, so a change next door means a different
  // tile; the building is left alone.
  if (GameObject* old = v.gridFloor.get()) {
    Destroy(old);
    GameObject* tile = CreateUnder(GetFilePath(v), pos);
    v.gridFloor = tile;
    // Decorations stay hidden under a building that is already there.
    if (tile && v.gridObject) HideDecorations(*tile);
    return tile;
  }
  GameObject* tile = CreateUnder(GetFilePath(v), pos);
  // Stored before the building is set up: opening covered cells there can come back to this cell
  // through UnlockGrid, and with the tile known it takes the replace branch instead of making a
  // second building.
  v.gridFloor = tile;
  if (v.IsNeedCreateFloorUpBuilding()) {
    auto path = levelCubePathDic.find(v.gridType);
    GameObject* building =
        path == levelCubePathDic.end() ? nullptr : CreateUnder(path->second, pos);
    if (building) SetUpBuilding(v, *building, tile);
    return tile;
  }
  if (v.IsNeedCreateNavMeshFloor()) {
    if (GameObject* block =
            CreateUnder(kPathCubePath, GridData::GetGridPos(v.x(), v.z(), kBuildingNavHeight)))
      HideFirstMesh(*block);
  }
  return tile;
}

void GridMapManager::SetUpBuilding(GridData& v, GameObject& building, GameObject* floor) {
  if (floor) HideDecorations(*floor);
  // Set before CheckUnlockGrid below, so a tile replaced during that call still hides its
  // decorations.
  v.gridObject = &building;
  if (v.gridType == LevelCubeType::group1)
    if (auto* born = building.GetComponentInChildren<BornPos>(true))
      bornPosOBJ = born->gameObject();
  for (NavMeshSource* source : building.GetComponentsInChildren<NavMeshSource>(true)) {
    Transform* t = source->transform();
    const Vector3 p = t->position();
    t->set_position({p.x, kBuildingNavHeight, p.z});
    HideFirstMesh(*source->gameObject());
  }
  for (NavMeshFloor* navFloor : building.GetComponentsInChildren<NavMeshFloor>(true))
    HideFirstMesh(*navFloor->gameObject());
  if (auto* follow = building.GetComponentInChildren<CheckGridUnlock>(true))
    follow->CheckUnlockGrid(v);
  if (auto* game = building.GetComponentInChildren<GameBuilding>(true))
    if (PlayerData* player = PlayerData::instance.get()) player->SetBuildingUnlock(game->bType);
}

void GridMapManager::CreatePad(GridData& v) {
  UnlockFloorTriggerManager* pads = UnlockFloorTriggerManager::instance();
  const std::string key = v.GetGridKey();
  // A closed cell can come here again whenever a neighbour opens; the key keeps it to one pad.
  if (pads->triggerDic.contains(key)) return;
  GameObject* pad = CreateUnder(kPadPath, GridData::GetGridPos(v.x(), v.z()));
  if (!pad) return;
  auto* trigger = pad->GetComponent<UnlockFloorTrigger>();
  if (!trigger) return;
  // The pad gets the table's own cell; at() throws for a key missing from the table, so v must be
  // one of its cells.
  trigger->unlockData = gridDataDic.at(key);
  trigger->type = unlockFloorType::single;
  pads->triggerDic.insert({key, trigger});
}

void GridMapManager::UnlockGrid(const GridData& v, bool isNeedNavMesh) {
  auto found = gridDataDic.find(v.GetGridKey());
  if (found == gridDataDic.end()) return;
  const std::shared_ptr<GridData> cell = found->second;
  // Both flags come before the creation: CreatGridDataOBJ reads them, and the neighbours' tiles
  // ask whether this cell is open. When (4, 2) opens, the tile path of (3, 2) changes its last
  // digit from 1 to 0.
  cell->IsUnlocked = true;
  cell->isNeedNavMesh = isNeedNavMesh;
  if (GameObject* tile = CreatGridDataOBJ(*cell)) tile->AddComponent<DelayShowGrid>();
  for (const auto& n : kNeighbours) {
    auto near = initedData.find(GridData::GetGridKey(cell->x() + n[0], cell->z() + n[1]));
    if (near != initedData.end()) CreatGridDataOBJ(*near->second);
  }
}

void GridMapManager::UnlockGridCheck(const GridData& v, int32_t offsetX, int32_t offsetZ,
                                     bool isNeedNavMesh) {
  if (GridData* cell = FindCell(v.x() + offsetX, v.z() + offsetZ)) UnlockGrid(*cell, isNeedNavMesh);
}

void GridMapManager::InitPlayer() {
  GameObject* player = CreateUnder(kPlayerPath, Vector3());
  if (!player) return;
  auto* worker = player->GetComponentInChildren<playerWorker>(true);
  if (!worker) return;
  // Without a start point the player stands on the start cell facing the far edge.
  Vector3 start;
  Vector3 forward = Vector3::forward();
  if (GameObject* born = bornPosOBJ.get()) {
    start = born->transform()->position();
    forward = born->transform()->forward();
  } else if (bornData) {
    start = GridData::GetGridPos(bornData->x(), bornData->z());
  }
  Transform* body = worker->transform();
  body->set_position({start.x, kPlayerHeight, start.z});
  if (body->childCount() > 0)
    RotationHelper::LerpRotateYTo(body->GetChild(0), body->position() + forward, 1.0f);
}

// An unlocked cell outside the shown map counts as not open, so tiles keep a border towards it.
bool GridMapManager::IsdataUnlocked(const std::string& vkey) const {
  auto found = unlockedDataDic.find(vkey);
  return found != unlockedDataDic.end() && found->second->IsUnlocked;
}

std::string GridMapManager::GetFilePath(const GridData& v) const {
  // With only (x, z+1) and (x+1, z) open the path is roadCube/road/z01_x10.
  auto digit = [&](int32_t dx, int32_t dz) {
    return IsdataUnlocked(GridData::GetGridKey(v.x() + dx, v.z() + dz)) ? '0' : '1';
  };
  std::string path = "roadCube/road/z";
  path += digit(0, 1);
  path += digit(0, -1);
  path += "_x";
  path += digit(-1, 0);
  path += digit(1, 0);
  return path;
}

GridData* GridMapManager::FindCell(int32_t x, int32_t z) const {
  auto found = gridDataDic.find(GridData::GetGridKey(x, z));
  return found == gridDataDic.end() ? nullptr : found->second.get();
}

GameObject* GridMapManager::CreateUnder(const std::string& path, Vector3 pos) {
  GameObject* obj = TemplatePathConfig::Create(path);
  if (!obj) return nullptr;
  obj->transform()->SetParent(transform(), false);
  // Set after parenting, so the position holds in world space wherever the root stands.
  obj->transform()->set_position(pos);
  return obj;
}

void GridMapManager::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, levelChecking);
  FG_FIELD(v, bornPosOBJ);
  FG_FIELD(v, levelUnlocked);
}

}  // namespace fg
