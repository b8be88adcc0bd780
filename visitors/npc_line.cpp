/*
 * Keeps an ordered list of waiting visitors, walks each to a slot along the anchor's forward
 * direction and hands the front one to whoever serves the queue. Adding or taking out a visitor
 * ends in Unsettle, which drops the remembered poses and wakes the update hook. Update then turns
 * the visitors a step per frame until none moves or turns, asks their transforms to wake it and
 * sleeps.
 */
#include "visitors/npc_line.h"

#include <algorithm>
#include <cstring>

#include "economy/shop_building.h"
#include "framework/delay/fuction_delay_run.h"
#include "framework/math/random_helper.h"
#include "game_floor/floor_landing.h"
#include "runtime/core/log.h"
#include "runtime/core/quaternion.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"
#include "visitors/agent_move.h"
#include "visitors/npc_ai.h"

namespace fg {

namespace {
// How far behind the front the visitors look, and how fast they turn (fraction per frame).
constexpr float kLookDistance = 10.0f;
constexpr float kTurnRate = 0.05f;

// Compares raw bytes, so even the smallest drift counts as a change; T must be plain data without
// padding.
template <typename T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Turns the visitor a step toward looking at `look` about the vertical; false once it faces
// there, or once a step no longer turns it (a slerp of a fixed fraction can stall a hair short
// of its goal): nothing was written then.
bool TurnToward(Transform* t, Vector3 look) {
  const Vector3 at = t->position();
  look.y = at.y;
  const Vector3 dir = look - at;
  if (dir.normalized().squaredLength() == 0.0f) return false;
  const Quaternion want = Quaternion::LookRotation(dir, Vector3::up());
  const Quaternion now = t->rotation();
  if (now == want) return false;
  const Quaternion before = t->localRotation();
  t->set_rotation(Quaternion::Slerp(now, want, kTurnRate));
  return !SameBits(t->localRotation(), before);
}

// Searches the object only when the NpcAI holds no agent. The result can be null, and the serving
// methods then take the visitor as arrived.
AgentMove* MoveOf(GameObject* visitor, const NpcAI* ai) {
  if (ai && ai->agent) return ai->agent.get();
  return visitor->GetComponent<AgentMove>();
}

AgentMove* MoveOf(GameObject* visitor) {
  if (!visitor) return nullptr;
  return MoveOf(visitor, visitor->GetComponent<NpcAI>());
}
}  // namespace

void NPCLine::Start() {
  sellCD.ResetCoolTime(sellTime, 0.0f);
  if (MaxNum <= 0)
    Log::Warning("NPCLine " + gameObject()->name() + ": field MaxNum is " + std::to_string(MaxNum) +
                 ", so the queue has no slots and counts as full");
  if (sellTime <= 0.0f)
    Log::Warning("NPCLine " + gameObject()->name() + ": field sellTime is " +
                 std::to_string(sellTime) + "; each visitor is served on arrival");
}

void NPCLine::AddToLine(NpcAI* npc) {
  if (!npc) return;
  // Leaving the old queue first keeps a visitor in one list at a time; if that queue is this one,
  // the visitor goes to the back.
  if (NPCLine* old = npc->line.get()) old->RemoveNPCFromLine(npc->gameObject());
  npc->line.Reset();
  npcLine.emplace_back(npc->gameObject());
  const Vector3 slot = FloorLanding::GetFloorPos(GetPos(GetNPCLineCount() - 1));
  if (AgentMove* move = npc->agent.get()) move->set_destination(slot);
  npc->line = this;
  Unsettle();
}

void NPCLine::RemoveNPCFromLine(GameObject* vNPC) {
  if (!vNPC) return;
  const auto it = std::find(npcLine.begin(), npcLine.end(), vNPC);
  if (it == npcLine.end()) return;
  npcLine.erase(it);
  ResetPos();
}

void NPCLine::ResetPos() {
  // Visitors destroyed while queued (a level restart) leave no gap.
  std::erase_if(npcLine, [](const Ref<GameObject>& v) { return !v; });
  Unsettle();
  for (int32_t i = 0; i < GetNPCLineCount(); ++i) {
    AgentMove* move = MoveOf(npcLine[i].get());
    if (!move) continue;
    move->set_destination(GetPos(i));
    move->SetPriority(i + kSlotPriority);
  }
}

Vector3 NPCLine::GetPos(int32_t index) {
  const Vector3 front = transform()->position();
  const Vector3 down = transform()->forward();
  Vector3 q = front + down * (static_cast<float>(index) * kSlotSpacing);
  // One gap is drawn per slot, not summed along the queue: slot 1 lies 6.5 to 7 units down, slot 2
  // 12 to 12.5, so neighbours behind the front stay 5 to 6 apart.
  if (index != 0) q = q + down * RandomHelper::Range(kGapMin, kGapMax);
  return q;
}

GameObject* NPCLine::GetFirstNPC() const {
  return npcLine.empty() ? nullptr : npcLine.front().get();
}

GameObject* NPCLine::RemoveFirstNPC() {
  if (npcLine.empty()) return nullptr;
  GameObject* first = npcLine.front().get();
  npcLine.erase(npcLine.begin());
  Unsettle();
  Ref<NPCLine> self = this;
  FuctionDelayRun::DelayCall(gameObject(), kResetDelay, [self] {
    if (self) self->ResetPos();
  });
  sellCD.mLeft = 0.0f;
  return first;
}

GameObject* NPCLine::CheckUpdateNextSell() {
  while (!npcLine.empty() && !npcLine.front()) npcLine.erase(npcLine.begin());
  if (npcLine.empty()) return nullptr;
  GameObject* first = npcLine.front().get();
  NpcAI* ai = FrontAI(first);
  const AgentMove* move = MoveOf(first, ai);
  // Service time runs only while the visitor stands; until its walk ends the timer is left as it
  // is.
  if (move && !move->IsMoveEnd()) return nullptr;
  // A zero rate marks the first frame of a service, so talk and bubble start once; the update
  // below moves the timer off zero.
  if (sellCD.GetRate() == 0.0f) {
    if (ai) {
      ai->PlayTalk();
      if (const ShopBuilding* s = shop.get()) ai->ShowShopEmoji(s->bType);
    }
  }
  // Adds a whole frame's time per call, so two calls in one frame would halve the service time.
  sellCD.Update(Time::deltaTime());
  if (!sellCD.IsColdDown()) return nullptr;
  sellCD.mLeft = 0.0f;
  return RemoveFirstNPC();
}

GameObject* NPCLine::GetNextSellNPC() {
  while (!npcLine.empty() && !npcLine.front()) npcLine.erase(npcLine.begin());
  if (npcLine.empty()) return nullptr;
  GameObject* first = npcLine.front().get();
  const AgentMove* move = MoveOf(first, FrontAI(first));
  if (move && !move->IsMoveEnd()) return nullptr;
  // Neither the service timer nor a delayed ResetPos is started here: those behind keep their old
  // destinations until ResetPos runs.
  npcLine.erase(npcLine.begin());
  Unsettle();
  return first;
}

void NPCLine::Update() {
  // Entries match visitors by index, so a changed length makes them all worthless, as after
  // Unsettle or when a destroyed front was dropped.
  if (settled_.size() != npcLine.size()) settled_.assign(npcLine.size(), Settled{});
  const Vector3 look = transform()->position() - transform()->forward() * kLookDistance;
  bool busy = false;
  for (size_t i = 0; i < npcLine.size(); ++i) {
    GameObject* v = npcLine[i].get();
    if (!v) continue;
    Transform* t = v->transform();
    Settled& seen = settled_[i];
    const Vector3 at = t->position();
    const Quaternion facing = t->rotation();
    // Untouched since it stood facing up the queue.
    if (seen.valid && SameBits(at, seen.at) && SameBits(facing, seen.facing)) continue;
    // A walker's agent turns it on the way; it is turned back once it stands.
    if (TurnToward(t, look) || !SameBits(at, seen.at)) {
      // A visitor is settled only after a pass in which it neither turned nor changed place; until
      // then the hook stays awake.
      busy = true;
      seen = {at, t->rotation(), false};
    } else {
      seen = {at, facing, true};
    }
  }
  if (busy) return;
  // Every visitor faces up the queue: asleep until one moves or turns, or the queue changes.
  Unwatch();
  for (const Ref<GameObject>& visitor : npcLine)
    if (GameObject* v = visitor.get()) v->transform()->AddMoveWaker(this);
  // A copy, because npcLine may change before Unwatch runs and the wakers must come off these very
  // visitors.
  watched_ = npcLine;
  SleepHooks();
}

NpcAI* NPCLine::FrontAI(GameObject* first) {
  NpcAI* ai = front_ai_.get();
  // Also searched again when the cached component is gone or being destroyed; a front without an
  // NpcAI is therefore searched on every call.
  if (front_.get() != first || !ai || ai->IsDestroying()) {
    ai = first->GetComponent<NpcAI>();
    front_ = first;
    front_ai_ = ai;
  }
  return ai;
}

void NPCLine::Unsettle() {
  settled_.clear();
  Unwatch();
  WakeHooks();
}

void NPCLine::Unwatch() {
  for (const Ref<GameObject>& visitor : watched_)
    if (GameObject* v = visitor.get()) v->transform()->RemoveMoveWaker(this);
  watched_.clear();
}

// The visitors' transforms hold this queue as a waker and can outlive it.
void NPCLine::OnDestroy() { Unwatch(); }

void NPCLine::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, shop);
  FG_FIELD(v, sellTime);
  FG_FIELD(v, MaxNum);
}

}  // namespace fg
