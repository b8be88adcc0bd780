#pragma once
// The garbage's arc flights (game_floor/arc_flight.h): from the ground into the player's bag,
// and from the bag into the garbage station.
#include <cstdint>
#include <functional>
#include <vector>

#include "game_floor/arc_flight.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector3.h"

namespace fg {

class GameObject;

// Garbage from the ground into the player's bag. It lands on the lowest part of the pile in the
// bag: for each bag point a line is cast straight down against the layer "bagGB" and the lowest
// hit + 1.5 up is the end; with no hit, the bag root raised 0.11 per object under it.
class GBFlyToPlayer final : public ArcFlight {
 public:
  static constexpr const char* kBagLayer = "bagGB";
  // Layer of garbage that has landed in the bag.
  static constexpr int32_t kLandedLayer = 9;
  // The bag root and the points the bag is measured at; the garbage gatherer sets them.
  Ref<GameObject> GBPos;
  std::vector<Ref<GameObject>> GBPosList;
  GBFlyToPlayer() : ArcFlight({true, 15.0f, true}, 0.35f) {}
  // The bag-fill point for a bag root and its points (the end marker goes there).
  static Vector3 BagFillPoint(GameObject* bagRoot, const std::vector<Ref<GameObject>>& points);
  void VisitFields(FieldVisitor& v) override;

 protected:
  Vector3 EndPoint() override;
  void Arrive() override;
  void Prepare() override;
  void OnPointReached() override;
  void OnDestroy() override;

 private:
  Ref<GameObject> EndPosOBJ;
};

// Garbage from the bag into the garbage station, 1 above the station point. The station's
// arrival work (counting the bag, the level-end check) is handed in by the garbage station.
class GBFlyToStation final : public ArcFlight {
 public:
  // The fixed landing point; without one the flight cancels itself and the garbage stays.
  Ref<GameObject> targetModel;
  std::function<void()> onArrive;
  GBFlyToStation() : ArcFlight({false, 25.0f, false}, 0.55f) {}
  void VisitFields(FieldVisitor& v) override;

 protected:
  Vector3 EndPoint() override;
  void Arrive() override;
  void Prepare() override;
};

}  // namespace fg
