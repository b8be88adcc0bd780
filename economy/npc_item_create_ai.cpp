/*
 * Runs a four-state loop in Update: wait, walk to the production point, walk to a chosen stock
 * box, then release the carried goods one at a time. Both walks share one mover, which StartWalk
 * arms and Walk advances. PickUpGoods runs between them and fixes the target box that the later
 * states read. The carried goods are the item list of the hand's ItemLine, filled at pickup and
 * drained from its back; once that list is empty, EnterWaiting closes the loop.
 */
#include "economy/npc_item_create_ai.h"

#include "economy/arc_flights.h"
#include "economy/cangku_building.h"
#include "economy/item_stock_trigger.h"
#include "framework/helpers/compment_helper.h"
#include "framework/math/random_helper.h"
#include "framework/math/rotation_helper.h"
#include "player/item_line.h"
#include "runtime/anim/animator.h"
#include "runtime/core/log.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

namespace {
constexpr int32_t kCarryLayer = 1;
constexpr const char* kMoving = "moving";
}  // namespace

ItemLine* NPCItemCreateAI::handLine() {
  if (!hand && handPos) hand = CompmentHelper::GetOrAddCompment<ItemLine>(handPos.get());
  return hand.get();
}

// Without a warehouse the wait and the pace keep the values they already have, such as the 5
// second wait from the header.
void NPCItemCreateAI::FlushLevel() {
  CangkuBuilding* house = cangku.get();
  if (!house) return;
  waitCD.ResetCoolTime(house->GetShangHuoTime(), 0.0f);
  move.set_moveSpeed(house->GetShangHuoSpeed());
}

void NPCItemCreateAI::Start() {
  if (!cangku) cangku = GetComponentInParent<CangkuBuilding>();
  if (!ani) ani = GetComponentInChildren<Animator>();
  EnterWaiting();
  FlushLevel();
  // Must come last: the two calls above both rearm the wait, and ending it here lets the first
  // trip begin without it.
  waitCD.EndCoolDown();
}

void NPCItemCreateAI::EnterWaiting() {
  if (Animator* a = ani.get()) {
    a->SetBool(kMoving, false);
    a->SetLayerWeight(kCarryLayer, 0.0f);
  }
  state = CreateAIState::waiting;
  waitCD.ResetCoolTime(waitCD.mMax, 0.0f);
}

void NPCItemCreateAI::StartWalk(GameObject* to, CreateAIState next) {
  const Vector3 from = transform()->position();
  // Only x and z come from the target, so his height never changes: from (0, 1, 0) towards (4, 3,
  // 2) he ends at (4, 1, 2). With a null target the end equals the start.
  Vector3 end = from;
  if (to) {
    const Vector3 p = to->transform()->position();
    end = {p.x, from.y, p.z};
  }
  if (Animator* a = ani.get()) a->SetBool(kMoving, true);
  move.RestartPos(from, end);
  state = next;
}

bool NPCItemCreateAI::Walk() {
  move.MoveToNextPos(1.0f);
  const Vector3 next = move.GetNextPos();
  RotationHelper::LerpRotateYTo(transform(), next, 0.1f);
  transform()->set_position(next);
  return move.IsMoveEnd();
}

void NPCItemCreateAI::PickUpGoods() {
  emptyfreeBox.clear();
  freeBox.clear();
  for (const Ref<ItemStockTrigger>& box : ItemBoxList)
    if (box && box->items && box->items->itemList.empty()) emptyfreeBox.push_back(box);
  if (emptyfreeBox.empty())
    for (const Ref<ItemStockTrigger>& box : ItemBoxList)
      if (box && box->items && !box->items->IsItemLineMax()) freeBox.push_back(box);
  std::vector<Ref<ItemStockTrigger>>& candidates = emptyfreeBox.empty() ? freeBox : emptyfreeBox;
  // With every box full, targetBox keeps its value from the previous trip. The waiting state set
  // here is replaced at once by the StartWalk in Update, and the real wait begins when
  // checkItemFly finds the hand empty.
  if (candidates.empty()) {
    EnterWaiting();
    return;
  }
  targetBox = candidates[RandomHelper::RandIndex(static_cast<int32_t>(candidates.size()))];
  ItemLine* line = handLine();
  if (!line) return;
  line->type = targetBox->type;
  line->AddCount(targetBox->type == buildingType::bear ? 3 : 1);
  if (Animator* a = ani.get()) a->SetLayerWeight(kCarryLayer, 1.0f);
}

void NPCItemCreateAI::Update() {
  if (ItemBoxList.empty()) {
    // Update comes here each frame while the list is empty, so the flag keeps the warning to a
    // single log line.
    if (!missingBoxReported)
      Log::Warning("warehouse worker " + gameObject()->name() + ": ItemBoxList is empty, he stays");
    missingBoxReported = true;
    return;
  }
  switch (state) {
    case CreateAIState::waiting:
      if (waitCD.CheckUpdate(Time::deltaTime()))
        StartWalk(CreateItemPos.get(), CreateAIState::moveToCreatePos);
      break;
    case CreateAIState::moveToCreatePos:
      if (Walk()) {
        PickUpGoods();
        // With nothing picked he still walks back towards his last box, empty-handed.
        GameObject* to = targetBox ? targetBox->itemCreatePos.get() : nullptr;
        StartWalk(to, CreateAIState::moveToBoxPos);
      }
      break;
    case CreateAIState::moveToBoxPos:
      if (Walk()) {
        if (Animator* a = ani.get()) a->SetBool(kMoving, false);
        state = CreateAIState::checkItemFly;
      }
      break;
    case CreateAIState::checkItemFly: {
      if (!flycd.CheckUpdate(Time::deltaTime())) break;
      ItemLine* line = handLine();
      // Tested only when the toss timer has run out, so one interval passes after the last toss.
      // Three bears leave at 0, 0.2 and 0.4 s after the first toss, and at 0.6 s the empty line
      // starts the wait.
      if (!line || line->itemList.empty() || !targetBox) {
        EnterWaiting();
        break;
      }
      flycd.ResetCoolTime(flycd.mMax, 0.0f);
      GameObject* item = line->itemList.back().get();
      // Removed before the null check, so an entry whose object is gone is dropped and cannot
      // block the goods beneath it.
      line->itemList.pop_back();
      if (!item) break;
      auto* fly = item->AddComponent<ItemFlyToBox>();
      fly->targetBox = targetBox;
      break;
    }
  }
}

void NPCItemCreateAI::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, ItemBoxList);
  FG_FIELD(v, CreateItemPos);
  FG_FIELD(v, handPos);
  FG_FIELD(v, state);
  FG_FIELD(v, targetBox);
  FG_FIELD(v, cangku);
}

}  // namespace fg
