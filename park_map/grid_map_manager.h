#pragma once
// Turns a level's cell table into the park and opens cells as they are paid for.
//
// The map is the part of the image reachable from the start cell through side neighbours
// (diagonals do not connect). Every open cell gets a floor tile whose borders face the cells
// that are not open, and its building or start area; every closed building cell gets an unlock
// pad; road cells get a walkable block for the visitors' navigation. Everything the manager
// creates lives under its object, the level root, and goes with it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "park_map/grid_data.h"
#include "runtime/scene/component.h"

namespace fg {

class GameObject;

class GridMapManager : public Component {
 public:
  using CellMap = tsl::ordered_map<std::string, std::shared_ptr<GridData>>;

  static constexpr float kBuildingNavHeight = 9.6f;  // walkable blocks and navigation parts
  static constexpr float kPlayerHeight = 10.0f;
  static inline const std::string kPadPath = "roadCube/level/Quyu";
  static inline const std::string kPathCubePath = "Game/prefabs/road/pathCube";
  static inline const std::string kPlayerPath = "Prefab/CameraAndPlayer";

  // Every cell of the image, in pixel order (filled by the level reader).
  CellMap gridDataDic;
  tsl::ordered_map<LevelCubeType, std::string> levelCubePathDic;
  // Cells of each region in the order the flood fill reached them (only region 1 exists).
  tsl::ordered_map<int32_t, std::vector<std::shared_ptr<GridData>>> levelCubeDic;
  // Cells reached by the flood fill: the map.
  CellMap initedData;
  // Cells of the opened regions: the map that is shown.
  CellMap unlockedDataDic;
  std::shared_ptr<GridData> bornData;
  int32_t levelChecking = 0;
  Ref<GameObject> bornPosOBJ;
  int32_t levelUnlocked = 0;
  // A pad that leads to the next level; no park has one, so the level end rebuilds the park.
  Ref<GameObject> nextLevelTrigger;

  static inline Ref<GridMapManager> instance;

  // Start cell and flood fill, open region 1, place the player. Once, after the table is full.
  void CreateMap();
  void CheckInitLevelCube();
  void CreatNextLevelMap();
  // The floor tile of an open cell (creating its building on first creation) or the pad of a
  // closed one; returns the tile, or null for a closed cell.
  GameObject* CreatGridDataOBJ(GridData& v);
  void UnlockGrid(const GridData& v, bool isNeedNavMesh);
  // Opens the cell at v + offset when the image has one.
  void UnlockGridCheck(const GridData& v, int32_t offsetX, int32_t offsetZ, bool isNeedNavMesh);
  void InitPlayer();

  // Open: part of the shown map and unlocked.
  bool IsdataUnlocked(const std::string& vkey) const;
  bool IsCanMoveNearTo(const std::string& vkey) const { return IsdataUnlocked(vkey); }
  // "roadCube/road/z" + (x, z+1) + (x, z-1) + "_x" + (x-1, z) + (x+1, z), each "0" when that
  // neighbour is open and "1" (a border on that side) when it is not.
  std::string GetFilePath(const GridData& v) const;

  // The cell at (x, z), or null.
  GridData* FindCell(int32_t x, int32_t z) const;

  void Awake() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  // A new instance of `path` under the manager at world position `pos`; null when missing.
  GameObject* CreateUnder(const std::string& path, Vector3 pos);
  void CreatePad(GridData& v);
  void SetUpBuilding(GridData& v, GameObject& building, GameObject* floor);
};

}  // namespace fg
