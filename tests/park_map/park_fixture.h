#pragma once
// Parks built from small level images drawn in the test, with the shipped templates, a fresh
// in-memory save and tuning rows for every building kind.
//
// Map legend (as tools/make_levels.py writes the shipped levels): S start area, T ticket
// booth, C coffee, B balloon, R bear, W warehouse, M carousel, F Ferris wheel, . road,
// f covered by a neighbouring building, space no cell. The first row is the far edge of the
// park (highest z), the last row is z = 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fairground.h"
#include "runtime/runtime_fixture.h"
#include "support/scoped_store.h"

namespace fg::testing {

Rgba8 LegendColour(char c);
Texture2D MapImage(const std::vector<std::string>& rows);

class ParkTest : public RuntimeTest {
 protected:
  ParkTest();
  ~ParkTest() override;

  // Tuning for every building kind (all pads priced `price`) and the player's progress,
  // read from the save as it stands.
  void MakeConfig(int32_t price = 500);
  // A level root reading `image`, with the building registry; one frame stepped, so the map
  // is built (MakeConfig first, when not done yet).
  GridMapManager& Build(const std::vector<std::string>& rows) { return Build(MapImage(rows)); }
  GridMapManager& Build(Texture2D image);
  // A main camera looking down at the park from the near side and the HUD money counter at the
  // top of the screen: payments then fly from the counter to the pads.
  void AddHud();
  // A few frames: the pads' first placement has run.
  void Settle() { StepFrames(3); }

  GridMapManager& map() { return *GridMapManager::instance; }
  GridData& Cell(int32_t x, int32_t z);
  // The cell's floor tile's name ("z01_x10"), or "" without one.
  std::string TileName(int32_t x, int32_t z);
  UnlockFloorTrigger* PadOf(int32_t x, int32_t z);
  // Live objects named `name` (pads are named after their cell, so count those by component).
  int32_t CountNamed(const std::string& name);
  // The unlock pads' pivot objects.
  int32_t CountPadPivots();

  ScopedPreferenceStore save;
  PlayerData* player = nullptr;
  GameObject* level = nullptr;

 private:
  std::filesystem::path saved_root_;
};

}  // namespace fg::testing
