/*
 * Turns the level image into cells and starts the park build. Start makes sure an image is there,
 * adds the map manager to the same object, fills the colour table and runs CreateLevel, which puts
 * one cell per used pixel into the manager's table and then calls CreateMap. The colour table must
 * be filled before pixels are classified, or no start cell would be found. Failures end in Fail,
 * which keeps the message for loadError.
 */
#include "park_map/grid_level_creator.h"

#include <cmath>

#include "park_map/grid_map_manager.h"
#include "runtime/core/log.h"
#include "runtime/resources/fields.h"
#include "runtime/resources/resources.h"
#include "runtime/scene/game_object.h"

namespace fg {

namespace {

int32_t Channel255(float c) { return static_cast<int32_t>(std::floor(c * 255.0f)); }

}  // namespace

std::string GridLevelCreator::GetColorKey(Color c) {
  return std::to_string(Channel255(c.r)) + "_" + std::to_string(Channel255(c.g)) + "_" +
         std::to_string(Channel255(c.b));
}

LevelCubeType GridLevelCreator::GetCubeType(Color c) const {
  // Alpha is tested before colour, so even a green pixel with alpha 0.5 is a covered cell and not
  // a start.
  if (c.a < 0.8f) return LevelCubeType::groupFollow;
  auto it = levelCubeColorList.find(GetColorKey(c));
  return it == levelCubeColorList.end() ? LevelCubeType::none : it->second;
}

void GridLevelCreator::InitColor() {
  levelCubeColorList.insert({"0_255_0", LevelCubeType::group1});
  levelCubeColorList.insert({"255_0_0", LevelCubeType::group2});
  levelCubeColorList.insert({"255_0_255", LevelCubeType::group3});
  levelCubeColorList.insert({"51_204_0", LevelCubeType::group4});
  levelCubeColorList.insert({"148_172_0", LevelCubeType::group5});
  levelCubeColorList.insert({"0_0_255", LevelCubeType::group6});
  levelCubeColorList.insert({"0_204_255", LevelCubeType::group7});
  levelCubeColorList.insert({"255_165_0", LevelCubeType::group8});
}

void GridLevelCreator::Start() {
  // An image already set is used as it is, and the path is not read.
  if (!textrue) {
    if (textruePath.empty()) return Fail("no level image to build: FileConfig.level_file is empty");
    auto image = Resources::LoadTexture(textruePath);
    if (!image) return Fail("level image '" + textruePath + "': " + image.error().ToString());
    textrue = image.value();
  }
  manager = gameObject()->AddComponent<GridMapManager>();
  InitColor();
  CreateLevel();
}

void GridLevelCreator::CreateLevel() {
  const int32_t w = textrue->width();
  const int32_t h = textrue->height();
  // Checked before any cell is made; 128 x 128 caps the table at 16384 cells.
  if (w > kMaxLevelSide || h > kMaxLevelSide)
    return Fail("level image '" + textruePath + "' is " + std::to_string(w) + " x " +
                std::to_string(h) + " pixels: a level has at most " +
                std::to_string(kMaxLevelSide) + " x " + std::to_string(kMaxLevelSide) + " cells");
  const std::vector<Rgba8>& pixels = textrue->pixels();
  bool hasStart = false;
  for (size_t i = 0; i < pixels.size(); ++i) {
    const Rgba8 p = pixels[i];
    if (p.a == 0) continue;
    if (p.r == 255 && p.g == 255 && p.b == 255) continue;
    // With w = 10, pixel 23 becomes x = 3, z = 2.
    const auto x = static_cast<int32_t>(i % static_cast<size_t>(w));
    const auto z = static_cast<int32_t>(i / static_cast<size_t>(w));
    auto cell = std::make_shared<GridData>(x, z, GetCubeType(p.ToColor()));
    hasStart = hasStart || cell->gridType == LevelCubeType::group1;
    // The cell is moved away here, so its kind is read above; the braces evaluate the key before
    // the move.
    manager->gridDataDic.insert({cell->GetGridKey(), std::move(cell)});
  }
  // A refusal here leaves the cells in the table but the map unbuilt.
  if (!hasStart)
    return Fail("level image '" + textruePath +
                "' has no start cell (a pixel of colour 0, 255, 0 with alpha 204 or more)");
  manager->CreateMap();
}

void GridLevelCreator::Fail(std::string message) {
  load_error_ = std::move(message);
  Log::Error(load_error_);
}

void GridLevelCreator::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, textruePath);
  FG_FIELD(v, manager);
}

}  // namespace fg
