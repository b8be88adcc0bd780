/*
 * Sets up the worker's three stacks and sends arriving goods to the right one. Awake links him
 * with his movement component, and Start rearranges the anchors and then puts an ItemLine on each.
 * CarriedLine is the shared lookup from a kind to its stack, used by the public calls and by
 * Update, which raises or lowers the arms according to what the stacks hold. Before Start has
 * filled itemLine, that lookup gives null.
 */
#include "player/player_worker.h"

#include "framework/helpers/compment_helper.h"
#include "game_floor/lock_pos.h"
#include "player/item_line.h"
#include "player/player_gather_move.h"
#include "runtime/anim/animator.h"
#include "runtime/resources/fields.h"

namespace fg {

namespace {

// These positions index ItemListPos, kStacks and itemLine alike, so a change of order has to be
// made in all of them.
constexpr size_t kBear = 0;
constexpr size_t kCoffee = 1;
constexpr size_t kBalloon = 2;

struct StackSetup {
  buildingType type;
  int32_t maxNum;
};
// In the order of the anchors.
constexpr StackSetup kStacks[] = {
    {buildingType::bear, 15}, {buildingType::coffee, 5}, {buildingType::baloon, 3}};

// Arm layers: coffee in both hands, a balloon in one.
constexpr int32_t kCoffeeArmLayer = 1;
constexpr int32_t kBalloonArmLayer = 2;
constexpr float kBalloonArmWeight = 0.7f;

}  // namespace

Animator* playerWorker::ani() {
  if (!_ani) _ani = GetComponentInChildren<Animator>();
  return _ani.get();
}

void playerWorker::Awake() {
  // An existing movement component is reused, so its tuned speeds are kept.
  playerGatherMove* m = CompmentHelper::GetOrAddCompment<playerGatherMove>(gameObject());
  m->player = this;
  move = m;
}

void playerWorker::Start() {
  instance = this;
  GameObject* bearAnchor = ItemListPos.size() > kBear ? ItemListPos[kBear].get() : nullptr;
  // The hand stacks move with the hands but stay upright with the body: each anchor follows an
  // empty object left in its hand and hangs from the body, unturned.
  for (size_t i : {kCoffee, kBalloon}) {
    GameObject* anchor = i < ItemListPos.size() ? ItemListPos[i].get() : nullptr;
    // The bear anchor's parent is what the hand anchors are hung from, so without a bear anchor
    // they stay in the hands.
    if (!anchor || !bearAnchor) continue;
    Transform* hand = anchor->transform()->parent();
    GameObject* follower = GameObject::Create(anchor->name() + "Hand", hand);
    // The follower takes the anchor's world position before the anchor leaves the hand, which
    // keeps the stack's place relative to that hand.
    follower->transform()->set_position(anchor->transform()->position());
    anchor->AddComponent<LockPos>()->target = follower;
    anchor->transform()->SetParent(bearAnchor->transform()->parent());
    anchor->transform()->set_localRotation(Quaternion::identity());
  }
  itemLine.clear();
  for (size_t i = 0; i < std::size(kStacks); ++i) {
    GameObject* anchor = i < ItemListPos.size() ? ItemListPos[i].get() : nullptr;
    ItemLine* line = anchor ? CompmentHelper::GetOrAddCompment<ItemLine>(anchor) : nullptr;
    if (line) {
      line->type = kStacks[i].type;
      line->maxNum = kStacks[i].maxNum;
    }
    // A missing anchor still adds a null entry; otherwise, without a coffee anchor, the balloon
    // stack would slide from index 2 to 1.
    itemLine.emplace_back(line);
  }
}

void playerWorker::Update() {
  const ItemLine* coffee = CarriedLine(buildingType::coffee);
  const ItemLine* balloon = CarriedLine(buildingType::baloon);
  SetLayerWeight(kCoffeeArmLayer, coffee && !coffee->itemList.empty() ? 1.0f : 0.0f);
  SetLayerWeight(kBalloonArmLayer,
                 balloon && !balloon->itemList.empty() ? kBalloonArmWeight : 0.0f);
}

void playerWorker::SetLayerWeight(int32_t layer, float weight) {
  Animator* a = ani();
  // The weight is written only when it differs, since Update asks for it every frame.
  if (a && a->GetLayerWeight(layer) != weight) a->SetLayerWeight(layer, weight);
}

ItemLine* playerWorker::CarriedLine(buildingType type) const {
  size_t index;
  switch (type) {
    case buildingType::bear:
      index = kBear;
      break;
    case buildingType::coffee:
      index = kCoffee;
      break;
    case buildingType::baloon:
      index = kBalloon;
      break;
    default:
      return nullptr;
  }
  return index < itemLine.size() ? itemLine[index].get() : nullptr;
}

// A kind he does not carry, such as ticket, gets the bear stack here, while GetPos and AddItem use
// CarriedLine and treat it as having no stack.
ItemLine* playerWorker::GetItemLine(buildingType type) const {
  if (type == buildingType::coffee || type == buildingType::baloon) return CarriedLine(type);
  return CarriedLine(buildingType::bear);
}

Vector3 playerWorker::GetPos(buildingType type) const {
  if (const ItemLine* line = CarriedLine(type)) return line->GetFlyToPos();
  return transform()->position();
}

void playerWorker::AddItem(buildingType type, GameObject* item) {
  if (ItemLine* line = CarriedLine(type)) line->AddItem(item);
}

void playerWorker::AddItem(buildingType type, int32_t count) {
  if (ItemLine* line = CarriedLine(type)) line->AddCount(count);
}

void playerWorker::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, move);
  FG_FIELD(v, ItemListPos);
}

}  // namespace fg
