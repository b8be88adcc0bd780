#pragma once
// The park worker's carrying: three stacks of goods (bear, coffee, balloon) at anchors on his
// body, the arms lifted (animation layers) while coffee or balloons are carried.
#include <vector>

#include "persistence/building_type.h"
#include "runtime/core/vector3.h"
#include "runtime/scene/game_object.h"

namespace fg {

class Animator;
class ItemLine;
class playerGatherMove;

class playerWorker : public Component {
 public:
  // Set on the worker's first frame.
  static inline Ref<playerWorker> instance;

  Ref<playerGatherMove> move;
  // Stack anchors, in this order: bear, coffee, balloon.
  std::vector<Ref<GameObject>> ItemListPos;
  // The stacks, in the order of ItemListPos.
  std::vector<Ref<ItemLine>> itemLine;

  // The model's animator among the children, found on first use.
  Animator* ani();

  // The coffee stack for coffee, the balloon stack for balloons, the bear stack otherwise.
  ItemLine* GetItemLine(buildingType type) const;
  // Where goods of the kind flying to the worker land: the top of their stack, or the worker's
  // own position for kinds he does not carry.
  Vector3 GetPos(buildingType type) const;
  // An arrived item onto its stack; kinds he does not carry are ignored.
  void AddItem(buildingType type, GameObject* item);
  void AddItem(buildingType type, int32_t count);

  void Awake() override;
  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  // The stack of one of the three carried kinds, or null for any other kind.
  ItemLine* CarriedLine(buildingType type) const;
  void SetLayerWeight(int32_t layer, float weight);

  Ref<Animator> _ani;
};

}  // namespace fg
