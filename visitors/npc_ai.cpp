/*
 * Leads a visitor from its creation to its removal. Awake builds the body, the mover and the hand
 * point; Start then picks the ticket booth, a shop or the exit. After that the visitor is driven
 * by calls: MoveToNext ends a service, MoveToNextPos picks the next queue, and OutToPark starts
 * the way out once no visit is left or possible. OutToPark only sets a flag and a destination;
 * Update removes the visitor when the walk has ended. Update also keeps the animator in step with
 * walking and carrying, and sleeps while the visitor stands still.
 */
#include "visitors/npc_ai.h"

#include <algorithm>
#include <cstring>

#include "economy/building_manager.h"
#include "economy/shop_building.h"
#include "framework/delay/auto_destroy.h"
#include "framework/delay/delay_active.h"
#include "framework/helpers/compment_helper.h"
#include "framework/math/random_helper.h"
#include "framework/templates/resource_helper.h"
#include "game_floor/floor_landing.h"
#include "game_floor/lock_pos.h"
#include "persistence/file_config.h"
#include "runtime/anim/animator.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"
#include "visitors/agent_move.h"
#include "visitors/npc_line.h"
#include "visitors/park_door_building.h"

namespace fg {

namespace {
// Where the held point sits on the right-hand bone, and where the hand starts on the visitor.
constexpr Vector3 kOnBone{0.0f, 0.0016f, 0.0009f};
constexpr Vector3 kHandStart{0.415f, 0.463f, 0.081f};
constexpr int32_t kCarryLayer = 1;
// A numbered bubble appears after a delay drawn from [0, kEmojiJitter).
constexpr float kEmojiJitter = 0.2f;

const char* OrderBubble(buildingType kind) {
  switch (kind) {
    case buildingType::coffee:
      return "qp_kafei";
    case buildingType::bear:
      return "qp_xiong";
    case buildingType::baloon:
      return "qp_qiqiu";
    default:
      return nullptr;
  }
}
}  // namespace

void NpcAI::Awake() {
  GameObject* body = nullptr;
  if (const FileConfig* files = FileConfig::instance.get(); files && !files->npcs.empty()) {
    const auto n = static_cast<int32_t>(files->npcs.size());
    // One body is drawn at random from the configured list; without a configuration or with an
    // empty list the visitor has none.
    body = ResourceHelper::LoadRes(files->npcs[static_cast<size_t>(RandomHelper::RandIndex(n))]);
    if (body) {
      body->transform()->SetParent(transform(), false);
      body->transform()->set_localPosition(Vector3::zero());
    }
  }
  transform()->AddMoveWaker(this);
  // The search covers the body just attached, so it must come after SetParent. With no animator
  // found, the animation calls do nothing.
  ani = GetComponentInChildren<Animator>(true);
  agent = CompmentHelper::GetOrAddCompment<AgentMove>(gameObject());

  GameObject* held = nullptr;
  if (Animator* a = ani.get())
    if (Transform* bone = a->GetBoneTransform(HumanBodyBones::RightHand)) {
      held = GameObject::Create("handPoint", bone);
      held->transform()->set_localPosition(kOnBone);
    }
  GameObject* h = GameObject::Create("hand", transform());
  h->transform()->set_localPosition(kHandStart);
  // The hand is a child of the visitor and gets the bone's point as its LockPos target. Without
  // that bone there is no LockPos and the hand stays at kHandStart.
  if (held) h->AddComponent<LockPos>()->target = held;
  hand = h;
}

void NpcAI::Start() {
  BuildingManager* registry = BuildingManager::instance.get();
  ShopBuilding* ticket = registry ? registry->ticketShop.get() : nullptr;
  if (!ticket) {  // no booth to start at: straight on to the shops
    // GotoShopCount still has its initial value of 2 here, so such a visitor queues at no more
    // than two shops.
    MoveToNextPos();
    return;
  }
  // The visitor leaves at once only if all the shop queues are full and the booth is also at its
  // gold or queue limit; either condition alone still sends it to the booth.
  if (registry->isAllShopLineMax() && (ticket->IsGoldMax() || ticket->IsLineMax())) {
    GotoShopCount = 0;
    OutToPark();
    return;
  }
  const auto shops = static_cast<int32_t>(registry->shopList.size());
  // With four shops this draws 1 to 4. With none it is 1, and MoveToNextPos later turns to the
  // exit because the list is empty.
  GotoShopCount = shops > 0 ? RandomHelper::RangeInt(1, shops) : 1;
  ticket->AddToLine(this);
}

void NpcAI::MoveToNext() {
  if (NPCLine* l = line.get()) l->RemoveNPCFromLine(gameObject());
  line.Reset();
  ClearEmoji();
  PlayStop();
  MoveToNextPos();
}

void NpcAI::MoveToNextPos() {
  // Repeated here for callers that skip MoveToNext; after MoveToNext the line is already null and
  // this does nothing.
  if (NPCLine* l = line.get()) l->RemoveNPCFromLine(gameObject());
  line.Reset();
  BuildingManager* registry = BuildingManager::instance.get();
  if (GotoShopCount <= 0 || !registry || registry->shopList.empty() ||
      registry->isAllShopLineMax()) {
    GotoShopCount = 0;
    OutToPark();
    return;
  }
  ShopBuilding* chosen = nullptr;
  int32_t shortest = 0;
  for (const Ref<ShopBuilding>& ref : registry->shopList) {
    ShopBuilding* shop = ref.get();
    // The last shop is skipped even if it is the only one with room, so in a park with a single
    // shop the visitor leaves after one visit, whatever its count.
    if (!shop || shop == LastShop.get() || shop->IsLineMax()) continue;
    const int32_t length = shop->GetLineMinNum();
    // Queue lengths 3, 1 and 1 choose the second shop.
    if (!chosen || length < shortest) {  // ties stay with the earlier shop
      chosen = shop;
      shortest = length;
    }
  }
  if (!chosen) {
    OutToPark();
    return;
  }
  chosen->AddToLine(this);
  LastShop = chosen;
  // Only a queue joined here uses up a visit; the ticket booth does not count. A count of 2 allows
  // two shops, and the next call leads out.
  --GotoShopCount;
}

void NpcAI::OutToPark() {
  const BuildingManager* registry = BuildingManager::instance.get();
  const ParkDoorBuilding* door = registry ? registry->door.get() : nullptr;
  if (door && door->npcOutToParkPos) {
    const Vector3 exit = FloorLanding::GetFloorPos(door->npcOutToParkPos->transform()->position());
    if (AgentMove* move = agent.get()) move->set_destination(exit);
  }
  // Set even without a door or an exit point: no walk is ordered then, and Update removes the
  // visitor where it is once any current move has ended.
  IsStopMove = true;
  // Restarts the short wait, so Update first lets 0.1 s pass before it tests for arrival.
  waitCD.mLeft = 0.0f;
  // A sleeping visitor would not notice the flag by itself, and without an exit no new move wakes
  // it either.
  WakeHooks();
}

GameObject* NpcAI::ShowEmoji(const std::string& vfile) {
  // The old bubble goes first, so it is gone even when the new one fails to load.
  ClearEmoji();
  GameObject* bubble = ResourceHelper::LoadRes(kEmojiFolder + vfile);
  if (!bubble) return nullptr;
  GameObject* wrapper = GameObject::Create("emoji_" + vfile, transform()->parent());
  const Transform* root = bubble->transform()->Find("root");
  // The wrapper is put at the bubble's "root" point before the bubble is attached with its world
  // position kept. Moving the wrapper then brings that point, not the bubble's own origin, above
  // the head: a visitor at (3, 0, 4) gets it at (3, 10, 4).
  wrapper->transform()->set_position(root ? root->position() : bubble->transform()->position());
  bubble->transform()->SetParent(wrapper->transform(), true);
  wrapper->transform()->set_position(transform()->position() + Vector3::up() * kEmojiHeight);
  LockPos* follow = wrapper->AddComponent<LockPos>();
  follow->target = gameObject();
  // Must follow the final placement, because the offset is taken from where the wrapper and the
  // visitor are now. The wrapper is not a child of the visitor, so LockPos has to carry it along.
  follow->computeOffsetWithTarget();
  emojiRoot = wrapper;
  return wrapper;
}

void NpcAI::ShowEmoji(int32_t vType) {
  const std::string number = std::to_string(vType);
  GameObject* bubble = ShowEmoji("emoji0" + number);
  if (bubble) {
    AutoDestroy::SetAutoDestroy(bubble, kEmojiLife);
    DelayActive::setDelayActive(RandomHelper::Range(0.0f, kEmojiJitter), bubble);
  }
  // Type 2 shows "emoji02" and plays "emo2". The animation does not depend on the bubble having
  // loaded.
  if (vType != 1) Play("emo" + number);
}

void NpcAI::ShowShopEmoji(buildingType vBuildingType) {
  if (const char* file = OrderBubble(vBuildingType)) ShowEmoji(file);
}

void NpcAI::ClearEmoji() {
  if (GameObject* e = emojiRoot.get()) Destroy(e);
  emojiRoot.Reset();
}

void NpcAI::PlayStop() { Play("stop"); }

void NpcAI::PlayTalk() { Play("talk" + std::to_string(RandomHelper::RangeInt(1, 2))); }

void NpcAI::PlaySit(int32_t num) {
  if (num <= 0) num = RandomHelper::RangeInt(1, 3);
  // The pose number is set before the state starts, so it is in place when "sit" begins.
  if (Animator* a = ani.get()) a->SetInt("sit", num);
  Play("sit");
}

void NpcAI::Play(const std::string& state) {
  if (Animator* a = ani.get()) a->Play(state, 0, 0.0f);
}

void NpcAI::Update() {
  if (Animator* a = ani.get()) {
    const float carry = hand && hand->transform()->childCount() > 0 ? kCarryWeight : 0.0f;
    if (a->GetLayerWeight(kCarryLayer) != carry) a->SetLayerWeight(kCarryLayer, carry);
    const AgentMove* move = agent.get();
    // enabled() is that of the AgentMove component, not of the navigation agent that StopMove
    // switches off, so "moving" is still cleared after a stop. While frozen, the parameter keeps
    // its last value.
    if (move && move->enabled() && !move->isFreeze()) {
      static const int32_t kMoving = Animator::ParameterId("moving");
      const bool moving = !move->IsMoveEnd();
      if (a->GetBool(kMoving) != moving) a->SetBool(kMoving, moving);
    }
  }
  if (!waitCD.IsColdDown()) {
    waitCD.Update(Time::deltaTime());
    // Returns before SleepHooks, so the visitor stays awake and the wait keeps counting.
    return;
  }
  // A move that timed out counts as ended too, so a visitor that cannot reach the exit is still
  // removed.
  if (IsStopMove && (!agent || agent->IsMoveEnd())) {
    Destroy(gameObject());
    return;
  }
  // Standing: nothing changes until it moves, its agent's move or order does, the hand's goods
  // come or go, or it is sent out (each wakes it).
  const Vector3 at = transform()->position();
  // Sleep needs two updates at exactly the same position. last_at_ starts as NaN, so the first
  // comparison differs and the visitor stays awake for at least one more frame.
  if (std::memcmp(&at, &last_at_, sizeof at) != 0) {
    last_at_ = at;
    return;
  }
  SleepHooks();
}

void NpcAI::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, line);
  FG_FIELD(v, agent);
  FG_FIELD(v, hand);
}

}  // namespace fg
