/*
 * Paints a small level from rows of legend characters, runs a park on it and looks things up in
 * the result. MapImage turns the rows into a texture, Build hands that to a level root and steps a
 * frame, and the manager it leaves behind answers the lookups by cell. So Build comes before Cell,
 * TileName and PadOf, and AddHud before Build where the counter is wanted. The content root is
 * shared state, swapped for the lifetime of each test.
 */
#include "fg_build_paths.h"
#include "park_map/park_fixture.h"

#include <stdexcept>

#include "support/park_holders.h"

namespace fg::testing {

Rgba8 LegendColour(char c) {
  switch (c) {
    case 'S':
      return {0, 255, 0, 255};
    case 'T':
      return {255, 0, 0, 255};
    case 'C':
      return {255, 0, 255, 255};
    case 'B':
      return {51, 204, 0, 255};
    case 'R':
      return {148, 172, 0, 255};
    case 'W':
      return {0, 0, 255, 255};
    case 'M':
      return {0, 204, 255, 255};
    case 'F':
      return {255, 165, 0, 255};
    case '.':
      return {128, 128, 128, 255};
    case 'f':
      return {128, 128, 128, 128};
    case ' ':
      return {0, 0, 0, 0};
  }
  // Not fatal: the image is still finished with a default colour, so one run names each unknown
  // character.
  ADD_FAILURE() << "no legend colour for '" << c << "'";
  return {};
}

Texture2D MapImage(const std::vector<std::string>& rows) {
  size_t width = 0;
  for (const std::string& row : rows) width = std::max(width, row.size());
  Texture2D image(static_cast<int32_t>(width), static_cast<int32_t>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r) {
    // Text runs from the far edge down, pixels from z = 0 up: of three rows, row 0 lands at z = 2
    // and row 2 at z = 0.
    const auto z = static_cast<int32_t>(rows.size() - 1 - r);
    // Rows may be shorter than the widest one; the missing cells read as spaces and become
    // transparent.
    for (size_t x = 0; x < width; ++x)
      image.SetPixelAt(static_cast<int32_t>(x), z,
                       LegendColour(x < rows[r].size() ? rows[r][x] : ' '));
  }
  return image;
}

ParkTest::ParkTest() : saved_root_(Resources::contentRoot()) {
  Resources::set_contentRoot(FG_CONTENT_DIR);
}

ParkTest::~ParkTest() { Resources::set_contentRoot(saved_root_); }

void ParkTest::MakeConfig(int32_t price) {
  player = CreateParkHolders(price);
}

void ParkTest::AddHud() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->set_tag(Camera::kMainCameraTag);
  cam->transform()->set_position({0, 120, -120});
  cam->transform()->set_eulerAngles({45, 0, 0});
  cam->AddComponent<Camera>();
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* counter = GameObject::Create("GoldPoint", canvas->transform());
  GameObject* icon = GameObject::Create("moneyImage", counter->transform());
  icon->transform()->set_position({900, 1800, 0});
  icon->AddComponent<Image>();
  auto* gold = counter->AddComponent<GoldPointUI>();
  gold->moneyImage = icon;
  gold->text = GameObject::Create("text", counter->transform())->AddComponent<Text>();
}

GridMapManager& ParkTest::Build(Texture2D image) {
  // Tuning the test made itself, with its own price, is kept.
  if (!player) MakeConfig();
  GridLevelCreator* reader =
      CreateLevelRoot(std::make_shared<const Texture2D>(std::move(image)), "test");
  level = reader->gameObject();
  StepFrames(1);
  EXPECT_TRUE(reader->manager) << reader->loadError();
  return *reader->manager;
}

GridData& ParkTest::Cell(int32_t x, int32_t z) {
  GridData* cell = map().FindCell(x, z);
  // A reference cannot stand for a missing cell, so a wrong coordinate ends the test here, naming
  // the key.
  if (!cell) throw std::runtime_error("no cell " + GridData::GetGridKey(x, z));
  return *cell;
}

std::string ParkTest::TileName(int32_t x, int32_t z) {
  GameObject* tile = Cell(x, z).gridFloor.get();
  // A tile already marked for destruction counts as gone, even while the cell still refers to it.
  return tile && !tile->IsDestroying() ? tile->name() : "";
}

UnlockFloorTrigger* ParkTest::PadOf(int32_t x, int32_t z) {
  UnlockFloorTriggerManager* pads = UnlockFloorTriggerManager::instance();
  // A plain lookup, so asking about a cell without a pad adds no empty entry to the dictionary.
  auto found = pads->triggerDic.find(GridData::GetGridKey(x, z));
  return found == pads->triggerDic.end() ? nullptr : found->second.get();
}

int32_t ParkTest::CountNamed(const std::string& name) {
  int32_t n = 0;
  runtime.ForEachObject([&](GameObject& go) { n += go.name() == name; });
  return n;
}

int32_t ParkTest::CountPadPivots() {
  // Pivots are named "root", like the root points inside the shops' bubble templates.
  int32_t n = 0;
  runtime.ForEachObject([&](GameObject& go) {
    n += go.name() == "root" && !go.GetComponentInParent<ShopBuilding>();
  });
  return n;
}

}  // namespace fg::testing
