#pragma once
// What a page draws of the park at one instant: the objects it models (those with a model
// renderer, and those whose state it shows), each by a stable id under the nearest such
// ancestor with its transform relative to it; the cells of the level; the HUD; the camera.
// ParkViewer walks the scene to make one; it reads the park and changes nothing in it.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "runtime/core/quaternion.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector3.h"

namespace fg {

class GameObject;
class GarbageItemManager;
class LevelLayerUI;
class LevelNumUI;
class NextButtonUI;
class Runtime;

struct ViewNode {
  uint32_t id = 0;
  uint32_t parent = 0;  // 0: the world
  std::string_view kind;  // "mesh" for an object shown only by its model
  std::string mesh;       // the model's name; empty for none
  std::string material;   // the material's resource path; empty for the model's own
  std::string state;      // the kind's state fields as JSON members, without the braces
  Vector3 position;       // relative to the parent node
  Quaternion rotation;
  Vector3 scale{1.0f, 1.0f, 1.0f};
};

struct ViewCell {
  std::string key;  // "x_z"
  int32_t x = 0, z = 0;
  std::string_view kind;
  bool open = false;
};

struct ParkView {
  int64_t frame = 0;
  double time = 0.0;
  int32_t level = 0;
  std::vector<ViewNode> nodes;  // parents before their children
  std::vector<ViewCell> cells;
  nlohmann::json hud = nlohmann::json::object();
  bool hasCamera = false;
  Vector3 cameraPosition;
  Quaternion cameraRotation;
  float cameraFov = 60.0f;
};

// Button ids the page taps by.
inline constexpr std::string_view kNextLevelButton = "nextLevel";
inline constexpr std::string_view kSpinButton = "spin";

class ParkViewer {
 public:
  // Fills `view` from the runtime's scene. `autopilot` goes into the HUD as it is.
  void Capture(Runtime& runtime, bool autopilot, ParkView& view);
  // The object that a button id names (the ids of the last capture), or null.
  GameObject* Button(std::string_view id) const;

 private:
  enum class Role : uint8_t;
  uint32_t IdOf(const GameObject& go);
  Role RoleOf(const GameObject& go);
  void Walk(GameObject& go, uint32_t parentId, const GameObject* parentNode, ParkView& view);
  void AddButton(GameObject& go, const std::string& id, ParkView& view);
  // Gives a button of this capture the id `id` (adds it when the walk did not meet it).
  void NameButton(GameObject& go, const std::string& id, ParkView& view);
  void CaptureHud(Runtime& runtime, bool autopilot, ParkView& view);
  void CaptureCells(ParkView& view);

  struct IdEntry {
    uint64_t generation = 0;
    uint32_t id = 0;
  };
  std::unordered_map<uint32_t, IdEntry> ids_;  // by object slot
  uint32_t nextId_ = 1;
  int32_t captures_ = 0;
  std::unordered_map<std::type_index, Role> roles_;  // by component type
  std::vector<std::pair<std::string, Ref<GameObject>>> buttons_;  // of the last capture
  double nextShownAt_ = -1.0;
  // Met by the last walk.
  Ref<NextButtonUI> nextButton_;
  Ref<LevelNumUI> levelNumber_;
  Ref<LevelLayerUI> levelLayer_;
  Ref<GarbageItemManager> garbageList_;  // game time the next-level button appeared
};

// The page's name of a building or goods kind: "ticket", "coffee", "bear", "balloon",
// "carousel", "ferrisWheel", "warehouse"; "unknown" otherwise.
std::string_view KindName(int32_t buildingKind);

}  // namespace fg
