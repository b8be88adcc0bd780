#pragma once
// The warehouse worker: walks from the production point to a stock box with new goods (one
// coffee, one balloon or three bears), tosses them in one every 0.2 s, waits, and goes again.
// Empty boxes are refilled first, then any box that is not full.
#include <cstdint>
#include <vector>

#include "framework/timers/cool_time.h"
#include "framework/timers/speed_move_pos.h"
#include "runtime/core/ref.h"
#include "runtime/scene/component.h"

namespace fg {

class Animator;
class CangkuBuilding;
class ItemLine;
class ItemStockTrigger;

enum class CreateAIState : int32_t {
  waiting = 0,
  moveToCreatePos = 1,
  moveToBoxPos = 2,
  checkItemFly = 3,
};

class NPCItemCreateAI : public Component {
 public:
  std::vector<Ref<ItemStockTrigger>> ItemBoxList;
  Ref<GameObject> CreateItemPos;
  // Where his carried stack sits.
  Ref<GameObject> handPos;
  CoolTime waitCD{5.0f};
  SpeedMovePos move;
  CreateAIState state = CreateAIState::waiting;
  Ref<ItemStockTrigger> targetBox;
  Ref<Animator> ani;
  Ref<CangkuBuilding> cangku;
  CoolTime flycd{0.2f};

  // The wait and the pace of the warehouse's level.
  void FlushLevel();
  ItemLine* handLine();

  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void EnterWaiting();
  void StartWalk(GameObject* to, CreateAIState next);
  // Moves one step; true on arrival.
  bool Walk();
  void PickUpGoods();

  std::vector<Ref<ItemStockTrigger>> freeBox;
  std::vector<Ref<ItemStockTrigger>> emptyfreeBox;
  Ref<ItemLine> hand;
  bool missingBoxReported = false;
};

}  // namespace fg
