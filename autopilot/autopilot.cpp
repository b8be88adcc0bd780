#include "autopilot/autopilot.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "economy/building_manager.h"
#include "economy/gold_trigger.h"
#include "economy/shop_building.h"
#include "economy/shop_level_up_trigger.h"
#include "game_floor/level_info_config.h"
#include "garbage/garbage_item.h"
#include "garbage/player_gather.h"
#include "level_flow/next_button_ui.h"
#include "park_map/grid_data.h"
#include "park_map/unlock_floor_trigger.h"
#include "player/player_worker.h"
#include "runtime/core/log.h"
#include "runtime/core/rect.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"
#include "runtime/scene/transform.h"
#include "runtime/ui/selectable.h"

namespace fg {

namespace {

// Rounds to the nearest frame at 60 per second: 1.5 seconds are 90 frames.
constexpr int32_t Frames(float seconds) { return static_cast<int32_t>(seconds * 60.0f + 0.5f); }

// The stands that sell goods from the warehouse's boxes, in the order ties are broken.
constexpr buildingType kStands[] = {buildingType::coffee, buildingType::bear, buildingType::baloon};
// Every building that may carry a level-up pad, in the order ties are broken.
constexpr buildingType kLevelled[] = {buildingType::cangKu, buildingType::coffee, buildingType::bear,
                                      buildingType::baloon, buildingType::muma,
                                      buildingType::motianlun};

// How long he stands at a box with his arms no longer filling before he goes.
constexpr int32_t kArmsFullFrames = Frames(1.5f);
// Frames at a piece of garbage before he looks for another (a refused touch: load full).
constexpr int32_t kPieceWaitFrames = 30;
// Frames into a level after which its garbage has shown.
constexpr int64_t kLookAroundFrames = 60;
// A gather's phase while it walks out of a station to let the last pieces in.
constexpr int32_t kLeavingStation = -1;
// ... and while it steps back from a piece that was not taken, this far.
constexpr int32_t kBackingOff = -2;
constexpr float kBackOff = 6.0f;

// Empty when the object is gone, which makes a walk towards it end at its first frame instead of
// following a dead pointer.
std::optional<Vector3> PositionOf(const Ref<GameObject>& object) {
  if (!object) return std::nullopt;
  return object->transform()->position();
}

// A piece still lying about (touched pieces lose their tag).
bool Lying(const Ref<GameObject>& piece) { return piece && piece->HasTag(GarbageItem::kTag); }

}  // namespace

Autopilot::Autopilot(Runtime& runtime) : runtime_(runtime), eyes_(runtime), routes_(runtime) {}

// The goal is a function because it is asked when the step starts, not when the task is planned.
// `until` may be empty; otherwise it can end the walk before the goal is reached.
Autopilot::Step Autopilot::Walk(std::function<std::optional<Vector3>()> goal, float reach,
                                std::function<bool()> until, float seconds) {
  Step step;
  step.kind = Step::Kind::walk;
  step.goal = std::move(goal);
  step.reach = reach;
  step.until = std::move(until);
  step.frames = Frames(seconds);
  return step;
}

// With an empty `until` nothing ends the wait early, so it lasts its full time. It must then be
// optional, or running out of time would count as failure.
Autopilot::Step Autopilot::Wait(std::function<bool()> until, float seconds, bool optional) {
  Step step;
  step.kind = Step::Kind::wait;
  step.until = std::move(until);
  step.frames = Frames(seconds);
  step.optional = optional;
  return step;
}

// No time limit is set, because taps are exempt from the frame count and end by their own phases.
Autopilot::Step Autopilot::Tap(std::function<Selectable*()> button) {
  Step step;
  step.kind = Step::Kind::tap;
  step.button = std::move(button);
  return step;
}

// Replaces whatever was queued. The name is also the key under which a failure is remembered, so
// it must be the same text the task passes to Blocked.
void Autopilot::Begin(std::string name, std::deque<Step> steps) {
  task_ = std::move(name);
  steps_ = std::move(steps);
}

// A task that failed at frame f is barred up to but not including f + kRetryFrames. A name that
// has not failed is free.
bool Autopilot::Blocked(const std::string& name) const {
  auto it = retryAt_.find(name);
  return it != retryAt_.end() && frame_ < it->second;
}

void Autopilot::BeforeFrame() {
  ++frame_;
  if (!playerWorker::instance) {
    finger_.Lift();
    return;
  }
  // A second into each level: one that has no garbage cannot end, which is worth saying.
  if (Transform* root = LevelInfoConfig::levelRoot.get(); root != levelRoot_.get()) {
    levelRoot_ = Ref<Transform>(root);
    levelFrame_ = frame_;
    levelUps_ = 0;
    // A task taken in the park before cannot be done in this one.
    steps_.clear();
    finger_.Lift();
  }
  if (frame_ == levelFrame_ + kLookAroundFrames && eyes_.GarbageLeft() == 0 && !eyes_.NextButton()) {
    const LevelInfoConfig* config = LevelInfoConfig::instance.get();
    Log::Warning("autopilot: level " + std::to_string(config ? config->info.LevelNum : 0) +
                 " has no garbage, so it cannot end; playing on until the time runs out");
  }
  // Steps that finish at once hand over to the next in the same frame; a few rounds at most,
  // so that a frame always ends with the finger set.
  for (int32_t round = 0; round < 8; ++round) {
    if (steps_.empty() && !Choose()) {
      finger_.Lift();
      return;
    }
    const Outcome outcome = Drive(steps_.front());
    if (outcome == Outcome::running) return;
    if (outcome == Outcome::failed) {
      retryAt_[task_] = frame_ + kRetryFrames;
      steps_.clear();
    } else {
      if (steps_.front().onDone) steps_.front().onDone();
      steps_.pop_front();
    }
  }
}

Autopilot::Outcome Autopilot::Drive(Step& step) {
  const bool first = !step.started;
  step.started = true;
  if (step.kind != Step::Kind::tap && step.elapsed++ >= step.frames) {
    finger_.Lift();
    return step.optional ? Outcome::done : Outcome::failed;
  }
  switch (step.kind) {
    case Step::Kind::walk: {
      if (first) {
        const std::optional<Vector3> goal = step.goal ? step.goal() : std::nullopt;
        if (!goal) return step.optional ? Outcome::done : Outcome::failed;
        step.walk = PointerWalk(PlanRoute(*goal), step.reach);
        if (!step.walk.possible()) return step.optional ? Outcome::done : Outcome::failed;
        if (step.along > 0.0f) step.walk.Shorten(eyes_.WorkerPosition(), step.along);
        // A walk across a wide park takes longer than any fixed allowance: its frames are a
        // margin on top of the route's length at walking pace.
        step.frames += Frames(step.walk.Length(eyes_.WorkerPosition()) / PlayerSight::kWalkPace);
      }
      const bool early = step.until && step.until();
      return step.walk.Drive(finger_, eyes_.WorkerPosition(), early) ? Outcome::done
                                                                      : Outcome::running;
    }
    case Step::Kind::wait:
      finger_.Lift();
      return step.until && step.until() ? Outcome::done : Outcome::running;
    case Step::Kind::tap: {
      // Lift a walking finger first, then down on the button's middle for a frame, and up.
      if (step.phase == 0 && finger_.down()) {
        finger_.Lift();
        step.phase = 1;
        return Outcome::running;
      }
      if (step.phase <= 1) {
        Selectable* button = step.button ? step.button() : nullptr;
        Rect rect;
        if (!button || !button->ScreenRect(rect)) return Outcome::failed;
        if (finger_.TapDown(rect.center())) step.phase = 2;
        return Outcome::running;
      }
      // Up: the tap is done (a finger lifted this frame goes down again only the next).
      finger_.TapUp();
      return Outcome::done;
    }
    case Step::Kind::gather:
      return DriveGather(step);
  }
  return Outcome::failed;
}

Autopilot::Outcome Autopilot::DriveGather(Step& step) {
  playerGather* gather = playerGather::instance.get();
  if (!gather) return Outcome::failed;
  if (!Lying(step.target)) {
    step.target = Ref<GameObject>();
    const std::vector<GameObject*> lying = eyes_.Garbage();
    if (lying.empty()) {
      // The last pieces on their way into the bag (none are taken in a station).
      if (gather->AllGetGBVolNum() <= playerGather::kBaseLoad) {
        finger_.Lift();
        return Outcome::done;
      }
      if (gather->IsInStation) {
        if (step.phase != kLeavingStation) {
          step.walk = PointerWalk(PlanRoute(eyes_.WorkerPosition() + Vector3(0, 0, 12)), 2.0f);
          step.phase = kLeavingStation;
        }
        step.walk.Drive(finger_, eyes_.WorkerPosition());
      } else {
        finger_.Lift();
      }
      return Outcome::running;
    }
    step.target = Ref<GameObject>(lying.front());
    step.walk = PointerWalk(PlanRoute(lying.front()->transform()->position()), 1.0f);
    step.phase = 0;
    if (!step.walk.possible()) return Outcome::failed;
  }
  // Walking into it is the touch. A refused touch (load full) needs a new one: after a while he
  // steps back a little and tries again, on the piece nearest then.
  const bool there = step.walk.Drive(finger_, eyes_.WorkerPosition());
  if (step.phase == kBackingOff) {
    if (there) step.target = Ref<GameObject>();
  } else if (there && ++step.phase > kPieceWaitFrames) {
    const Vector3 piece = step.target->transform()->position();
    Vector3 away = eyes_.WorkerPosition() - piece;
    away.y = 0.0f;
    if (away.squaredLength() < 0.01f) away = Vector3(0, 0, -1);
    step.walk = PointerWalk(PlanRoute(piece + away.normalized() * kBackOff), 1.0f);
    step.phase = kBackingOff;
    if (!step.walk.possible()) step.target = Ref<GameObject>();
  }
  return Outcome::running;
}

// The order is the priority: the first task that can start queues its steps, returns true and
// stops the chain. Gold appears twice, for rich stacks before restocking and for any stack with a
// piece after it. Standing still for a second closes the list, so something is always queued.
bool Autopilot::Choose() {
  task_.clear();
  return PressNextLevel() || PlayPrizeWheel() || CollectStartMoney() || OpenCheapestPad() ||
         LevelUpCheapest() || EndLevel() || CollectRichestGold(kRichStack) || Restock() ||
         CollectRichestGold(1) ||
         (Begin("stand still", {Wait({}, 1.0f, true)}), true);
}

bool Autopilot::PressNextLevel() {
  NextButtonUI* next = eyes_.NextButton();
  if (!next || !next->gameObject()->activeInTree() || Blocked("press the next-level button"))
    return false;
  Ref<NextButtonUI> ref(next);
  std::deque<Step> steps;
  steps.push_back(Wait([ref] { return ref && ref->IsClickable(); }, 10.0f));
  Step tap = Tap([ref]() -> Selectable* { return ref ? ref->GetComponent<Selectable>() : nullptr; });
  tap.onDone = [this] { ++nextLevelTaps_; };
  steps.push_back(std::move(tap));
  Begin("press the next-level button", std::move(steps));
  return true;
}

bool Autopilot::PlayPrizeWheel() {
  ShopBuilding* shop = eyes_.OfferedStand();
  if (!shop || !shop->goldTR) return false;
  const std::string name = "play the prize wheel on " + ToString(shop->bType);
  if (Blocked(name)) return false;
  Ref<GameObject> stack(shop->goldTR->gameObject());
  // Looked up anew on each call, because the button may not exist until he has walked up to the
  // stack.
  auto spin = [this]() -> Selectable* {
    GameObject* button = eyes_.SpinButton();
    return button ? button->GetComponent<Selectable>() : nullptr;
  };
  // A stack that has disappeared counts as finished too, so the wait cannot hang on it.
  auto wheelGone = [stack] {
    const GoldTrigger* gold = stack ? stack->GetComponent<GoldTrigger>() : nullptr;
    return !gold || !gold->multGameWheel;
  };
  std::deque<Step> steps;
  // The walk ends as soon as the button shows, even short of the stack; the wait after it covers a
  // button that comes later.
  steps.push_back(Walk([stack] { return PositionOf(stack); }, 1.5f,
                       [spin] { return spin() != nullptr; }));
  steps.push_back(Wait([spin] { return spin() != nullptr; }, 10.0f));
  steps.push_back(Tap(spin));
  // Off the stack while the wheel turns and pays: it must not be collected meanwhile.
  Step off = Walk([this] { return eyes_.WorkerPosition() + Vector3(15, 0, 0); }, 2.0f, {}, 5.0f);
  off.optional = true;
  steps.push_back(std::move(off));
  steps.push_back(Wait(wheelGone, 60.0f));
  steps.push_back(Wait({}, 3.0f, true));  // the last pieces land, the stack's quiet time ends
  Begin(name, std::move(steps));
  return true;
}

bool Autopilot::CollectStartMoney() {
  Ref<GameObject> pile(eyes_.StartMoney());
  if (!pile || Blocked("collect the start money")) return false;
  std::deque<Step> steps;
  // The pile disappearing is the sign that it was collected, both for stopping the walk and for
  // ending the wait.
  steps.push_back(Walk([pile] { return PositionOf(pile); }, 1.5f, [pile] { return !pile; }));
  steps.push_back(Wait([pile] { return !pile; }, 60.0f));
  steps.push_back(Wait({}, 1.0f, true));  // the last flights reach the counter
  Begin("collect the start money", std::move(steps));
  return true;
}

bool Autopilot::OpenCheapestPad() {
  const int32_t money = eyes_.Money();
  UnlockFloorTrigger* best = nullptr;
  int32_t bestPrice = 0;
  std::string bestName;
  for (UnlockFloorTrigger* pad : eyes_.UnlockPads()) {
    const int32_t price = PlayerSight::Price(*pad);
    const std::string name = "open " + ToString(GridData::GetBuildingType(pad->unlockData->gridType)) +
                             " " + pad->unlockData->GetGridKey();
    if (price > money || Blocked(name)) continue;
    if (!best || price < bestPrice) best = pad, bestPrice = price, bestName = name;
  }
  if (!best) return false;
  Ref<GameObject> pad(best->gameObject());
  const std::shared_ptr<GridData> cell = best->unlockData;
  std::deque<Step> steps;
  steps.push_back(Walk([pad] { return PositionOf(pad); }, 1.5f, [cell] { return cell->IsUnlocked; }));
  steps.push_back(Wait([cell] { return cell->IsUnlocked; }, 60.0f));
  Step off = Walk([this] { return eyes_.WorkerPosition() + Vector3(0, 0, -15); }, 2.0f, {}, 5.0f);
  off.optional = true;
  steps.push_back(std::move(off));
  Begin(bestName, std::move(steps));
  return true;
}

bool Autopilot::Restock() {
  ShopBuilding* best = nullptr;
  float bestFill = 2.0f;
  for (buildingType kind : kStands) {
    ShopBuilding* shop = eyes_.Shop(kind);
    const auto [n, m] = eyes_.Bubble(kind);
    // Stands more than half full are passed over: 3 of 6 qualifies, 4 of 6 does not. A capacity of
    // zero is excluded before it is used as a divisor below.
    if (!shop || m <= 0 || 2 * n > m || !eyes_.StockBox(kind)) continue;
    if (Blocked("restock " + ToString(kind))) continue;
    const float fill = static_cast<float>(n) / static_cast<float>(m);
    // Breaks ties between equally empty stands in favour of the one whose restocking was planned
    // longer ago, so that one does not take all the trips.
    const int64_t last = lastRestock_[static_cast<int32_t>(kind)];
    if (!best || fill < bestFill ||
        (fill == bestFill && last < lastRestock_[static_cast<int32_t>(best->bType)]))
      best = shop, bestFill = fill;
  }
  if (!best) return false;
  const buildingType kind = best->bType;
  auto* dropPad = best->GetComponentInChildren<ShopBuildingTrigger>();
  if (!dropPad) return false;
  const auto [n, m] = eyes_.Bubble(kind);
  const int32_t want = m - n;
  Ref<GameObject> box(eyes_.StockBox(kind));
  Ref<GameObject> drop(dropPad->gameObject());
  std::deque<Step> steps;
  // If he already carries enough from before, the visit to the box is skipped.
  if (eyes_.Carried(kind) < want) {
    steps.push_back(Walk([box] { return PositionOf(box); }, 1.5f));
    // Until he holds what the stand lacks, or his arms stop filling (they hold no more).
    auto filled = [this, kind, want, last = -1, still = 0]() mutable {
      const int32_t held = eyes_.Carried(kind);
      still = held == last ? still + 1 : 0;
      last = held;
      return held >= want || (held > 0 && still >= kArmsFullFrames);
    };
    steps.push_back(Wait(filled, 30.0f));
  }
  steps.push_back(Walk([drop] { return PositionOf(drop); }, 1.5f));
  steps.push_back(Wait(
      [this, kind] {
        // Done when his arms are empty of this kind or the stand is full. The wait is optional, so
        // goods left over do not fail the trip.
        const auto [have, room] = eyes_.Bubble(kind);
        return eyes_.Carried(kind) == 0 || have >= room;
      },
      30.0f, true));
  // Set when the trip is planned, so one that fails also moves the stand back in the order of
  // ties.
  lastRestock_[static_cast<int32_t>(kind)] = frame_;
  Begin("restock " + ToString(kind), std::move(steps));
  return true;
}

bool Autopilot::LevelUpCheapest() {
  if (levelUps_ >= kLevelUpsPerLevel) return false;
  // Money kept for the cheapest cell still to open.
  int32_t reserve = 0;
  bool anyPad = false;
  for (UnlockFloorTrigger* pad : eyes_.UnlockPads()) {
    const int32_t price = PlayerSight::Price(*pad);
    reserve = anyPad ? std::min(reserve, price) : price;
    anyPad = true;
  }
  const int32_t spare = eyes_.Money() - reserve;
  shopLevelUPTrigger* best = nullptr;
  buildingType bestKind = buildingType::unknow;
  int32_t bestPrice = 0;
  for (buildingType kind : kLevelled) {
    shopLevelUPTrigger* pad = eyes_.LevelUpPad(kind);
    if (!pad || !pad->gameObject()->activeInTree()) continue;
    const int32_t price = PlayerSight::Price(*pad);
    if (price > spare || Blocked("level up " + ToString(kind))) continue;
    if (!best || price < bestPrice) best = pad, bestKind = kind, bestPrice = price;
  }
  if (!best) return false;
  Ref<GameObject> pad(best->gameObject());
  Ref<GameBuilding> building(eyes_.Building(bestKind));
  if (!building) return false;
  const int32_t goal = building->level() + 1;
  auto finished = [this, building, goal] {
    return !building || building->level() >= goal || eyes_.Money() <= 1;
  };
  // He is on the plate as soon as its price starts counting down.
  auto counting = [finished, pad, price = bestPrice]() {
    if (finished()) return true;
    const auto* trigger = pad ? pad->GetComponent<shopLevelUPTrigger>() : nullptr;
    return !trigger || PlayerSight::Price(*trigger) != price;
  };
  const Vector3 from = eyes_.WorkerPosition();
  std::deque<Step> steps;
  steps.push_back(Walk([pad] { return PositionOf(pad); }, PlayerSight::kPadReach, counting, 30.0f));
  Step paying = Wait(finished, 90.0f);
  paying.onDone = [this, building, goal] {
    if (building && building->level() >= goal) ++levelUps_;
  };
  steps.push_back(std::move(paying));
  // Off the plate, so that it takes no more: back along the route he came by. A straight line
  // back may run into the building behind the plate and leave him among its walls.
  Step off = Walk([from] { return from; }, 2.0f, {}, 3.0f);
  off.along = 15.0f;
  off.optional = true;
  steps.push_back(std::move(off));
  Begin("level up " + ToString(bestKind), std::move(steps));
  return true;
}

// Covers just the walk, which stops once the stack is empty or gone. Callers add the wait for the
// rest and decide whether failure matters.
Autopilot::Step Autopilot::CollectGoldStep(GameObject* stackObject) const {
  Ref<GameObject> stack(stackObject);
  auto empty = [stack] {
    const GoldTrigger* gold = stack ? stack->GetComponent<GoldTrigger>() : nullptr;
    return !gold || gold->getGoldStackNum() == 0;
  };
  Step step = Walk([stack] { return PositionOf(stack); }, 1.5f, empty);
  return step;
}

bool Autopilot::EndLevel() {
  // Runs when no pad is left to open and garbage remains, since gathering it is what ends the
  // level.
  if (!eyes_.UnlockPads().empty() || Blocked("end the level")) return false;
  if (eyes_.GarbageLeft() == 0) return false;
  std::deque<Step> steps;
  // Every stack with money on it, once: stacks do not outlive the level.
  if (BuildingManager* buildings = BuildingManager::instance.get()) {
    // The ticket shop is held apart from the list of shops, so both are joined here to visit them
    // in one pass.
    std::vector<ShopBuilding*> shops;
    if (buildings->ticketShop) shops.push_back(buildings->ticketShop.get());
    for (const Ref<ShopBuilding>& shop : buildings->shopList)
      if (shop) shops.push_back(shop.get());
    for (ShopBuilding* shop : shops)
      if (shop->goldTR && shop->goldTR->getGoldStackNum() > 0) {
        const Ref<GoldTrigger> gold(shop->goldTR);
        Step walk = CollectGoldStep(gold->gameObject());
        walk.optional = true;  // a stack out of reach does not keep the level from ending
        steps.push_back(std::move(walk));
        steps.push_back(Wait([gold] { return !gold || gold->getGoldStackNum() == 0; }, 20.0f, true));
      }
  }
  Step gather;
  gather.kind = Step::Kind::gather;
  // The 300 seconds cover the whole gathering, not a single piece.
  gather.frames = Frames(300.0f);
  steps.push_back(std::move(gather));
  Ref<GameObject> station(eyes_.Station());
  steps.push_back(Walk([station] { return PositionOf(station); }, 1.5f));
  // Not optional: if the bag is not empty within a minute, the task fails and is planned anew
  // after the retry delay.
  steps.push_back(Wait([this] { return eyes_.BagCount() == 0; }, 60.0f));
  Step off = Walk(
      [station]() -> std::optional<Vector3> {
        const std::optional<Vector3> at = PositionOf(station);
        return at ? std::optional<Vector3>(*at + Vector3(12, 0, 12)) : std::nullopt;
      },
      2.0f, {}, 5.0f);
  off.optional = true;
  steps.push_back(std::move(off));
  // The end check runs half a second after the last piece arrives.
  steps.push_back(Wait([this] { return eyes_.NextButton() != nullptr; }, 5.0f, true));
  Begin("end the level", std::move(steps));
  return true;
}

bool Autopilot::CollectRichestGold(int32_t pieces) {
  BuildingManager* buildings = BuildingManager::instance.get();
  if (!buildings) return false;
  std::vector<ShopBuilding*> shops;
  if (buildings->ticketShop) shops.push_back(buildings->ticketShop.get());
  for (const Ref<ShopBuilding>& shop : buildings->shopList)
    if (shop) shops.push_back(shop.get());
  ShopBuilding* best = nullptr;
  // Starting one below the minimum lets a strict comparison mean "at least": asked for 1, it
  // starts at 0, so a stack of 1 qualifies and an empty one does not. Later shops must beat the
  // best so far, so the first of equals is kept.
  int32_t most = pieces - 1;
  for (ShopBuilding* shop : shops) {
    const int32_t pieces = shop->goldTR ? shop->goldTR->getGoldStackNum() : 0;
    if (pieces > most && !Blocked("collect gold at " + ToString(shop->bType)))
      best = shop, most = pieces;
  }
  if (!best) return false;
  const Ref<GoldTrigger> gold(best->goldTR);
  std::deque<Step> steps;
  steps.push_back(CollectGoldStep(gold->gameObject()));
  // Not optional here, unlike when ending a level: a stack that is not emptied in 30 seconds is
  // barred for a while, and the next richest gets its turn.
  steps.push_back(Wait([gold] { return !gold || gold->getGoldStackNum() == 0; }, 30.0f));
  steps.push_back(Wait({}, 1.0f, true));  // the last flights reach the counter
  Begin("collect gold at " + ToString(best->bType), std::move(steps));
  return true;
}

}  // namespace fg
