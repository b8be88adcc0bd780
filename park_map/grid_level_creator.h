#pragma once
// Reads a level image into the park's cell table and has the map manager build the park.
//
// One pixel is one cell: pixels run row after row from the bottom row up, left to right, so
// pixel i of an image w wide is the cell x = i mod w, z = i div w. A transparent pixel or a
// white one (whatever its alpha) makes no cell; a pixel with alpha below 0.8 is a covered cell;
// otherwise its colour picks the kind from the colour table, and a colour not in it is road.
#include <memory>
#include <string>

#include <tsl/ordered_map.h>

#include "park_map/level_cube_type.h"
#include "runtime/core/color.h"
#include "runtime/image/texture2d.h"
#include "runtime/scene/component.h"

namespace fg {

class GridMapManager;

class GridLevelCreator : public Component {
 public:
  // The largest level, in cells per side; a larger image is refused.
  static constexpr int32_t kMaxLevelSide = 128;

  // Resource path of the level image ("Game/levels/level01": the PNG file under content/).
  std::string textruePath;
  // Colour key -> kind, for the start area and the seven buildings.
  tsl::ordered_map<std::string, LevelCubeType> levelCubeColorList;
  Ref<GridMapManager> manager;
  std::shared_ptr<const Texture2D> textrue;

  // Red, green and blue on the 0..255 scale (rounded down) joined by "_", e.g. "255_165_0".
  static std::string GetColorKey(Color c);
  LevelCubeType GetCubeType(Color c) const;
  void InitColor();
  // Fills the manager's cell table from `textrue` and builds the map.
  void CreateLevel();

  // Why the level could not be built (the image is missing, unreadable, larger than
  // kMaxLevelSide or has no start cell), naming the file; empty when it was built.
  const std::string& loadError() const { return load_error_; }

  void Start() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Fail(std::string message);
  std::string load_error_;
};

}  // namespace fg
