#pragma once
// The garbage station (tagged "station"): the worker unloads his bag into it. Its rows of rubbish
// bags show the progress: the 1st delivered piece brings out the first bag, every 10th another,
// and the current bag jumps at each delivery.
#include <cstdint>
#include <vector>

#include "runtime/core/ref.h"
#include "runtime/scene/component.h"

namespace fg {

class GameObject;

class GarbageStationTrigger : public Component {
 public:
  static constexpr const char* kTag = "station";

  // The roots of the bag rows; each root's children from the second on are its bags.
  std::vector<Ref<GameObject>> bagRootList;
  std::vector<Ref<GameObject>> bagPosList;
  int32_t nextShowBagIndex = 0;
  // Pieces delivered since the level was built.
  int32_t stationGBCount = 0;

  void AddGBCount();
  // The last bag shown, or the first bag while none is; null without bags.
  GameObject* GetShowingBag() const;
  void ShowNextBag();
  // Where the unloaded pieces fly to: the first child of the first child of the showing bag's
  // row; null when the row has no such object.
  GameObject* StationPoint() const;

  void Awake() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
