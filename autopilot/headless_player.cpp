/*
 * Turns errands such as gathering garbage or levelling a building into finger input and stepped
 * frames. An errand looks up its target through the PlayerSight queries, walks there with WalkTo,
 * then lets frames pass until a condition read from the park holds. Game time moves only in
 * Frames, so a loop that waits for the park has to go through it. The errands share one finger,
 * which a walk may hold down. A missing target or a time-out comes back as false.
 */
#include "autopilot/headless_player.h"

#include <cmath>
#include <memory>
#include <string>

#include "economy/gold_trigger.h"
#include "economy/shop_building.h"
#include "economy/shop_level_up_trigger.h"
#include "garbage/garbage_item.h"
#include "garbage/player_gather.h"
#include "level_flow/next_button_ui.h"
#include "park_map/grid_data.h"
#include "park_map/unlock_floor_trigger.h"
#include "rides/zhuanpan_game.h"
#include "runtime/scene/runtime.h"
#include "runtime/ui/button.h"
#include "runtime/ui/selectable.h"
#include "runtime/ui/text_label.h"

namespace fg {

// Planning refreshes the grid kept in routes_, which is why that member is mutable and this method
// can stay const.
std::vector<Vector3> HeadlessPlayer::PlanRoute(Vector3 goal) const {
  return routes_.Plan(WorkerPosition(), goal);
}

void HeadlessPlayer::Frames(int32_t n) {
  for (int32_t i = 0; i < n; ++i) runtime_.Step(kFrame);
}

// Rounds instead of truncating: 1/60 is not exact in float, so a quotient just under 60 would
// otherwise lose a frame of the second.
void HeadlessPlayer::Seconds(float s) { Frames(static_cast<int32_t>(std::lround(s / kFrame))); }

bool HeadlessPlayer::WalkTo(Vector3 goal, float reach, float maxSeconds,
                            const std::function<bool()>& arrived) {
  PointerWalk walk(PlanRoute(goal), reach);
  // No route: gives up before a single frame has passed.
  if (!walk.possible()) return false;
  const auto maxFrames = static_cast<int32_t>(maxSeconds / kFrame);
  for (int32_t frame = 0; frame < maxFrames; ++frame) {
    const bool there = walk.Drive(finger_, WorkerPosition(), arrived && arrived());
    // The frame is stepped on the arriving pass too, so the runtime takes in the last finger input
    // before the caller goes on.
    Frames(1);
    if (there) return true;
  }
  // On a time-out the finger may still be dragging; left down, it would carry into whatever the
  // caller does next.
  finger_.Lift();
  return false;
}

// maxSeconds limits only the standing. The walk has WalkTo's own 90 seconds, so a call with 60 can
// take about 150 seconds of game time.
bool HeadlessPlayer::StandOn(GameObject* place, const std::function<bool()>& done, float maxSeconds,
                             float reach) {
  // Callers may pass a failed lookup straight in, as FetchGoods does. After the walk has begun
  // `place` is not read again, so it may vanish while he stands there.
  if (!place) return false;
  if (!WalkTo(place->transform()->position(), reach)) return false;
  const auto maxFrames = static_cast<int32_t>(maxSeconds / kFrame);
  for (int32_t frame = 0; frame < maxFrames; ++frame) {
    if (done()) return true;
    Frames(1);
  }
  // The last frame stepped may be the one that fulfilled the condition.
  return done();
}

// The list is read anew on each pass, so the next piece is the one nearest to where he stands now,
// and a piece that refused the touch turns up again.
bool HeadlessPlayer::GatherGarbage(float maxSeconds) {
  const auto maxFrames = static_cast<int32_t>(maxSeconds / kFrame);
  int32_t spent = 0;
  for (std::vector<GameObject*> left = Garbage(); !left.empty() && spent < maxFrames; left = Garbage()) {
    Ref<GameObject> piece(left.front());
    // Walking into it is the touch; a refused touch (load full) is retried after a short wait.
    if (!WalkTo(piece->transform()->position(), 1.0f, 60.0f)) return false;
    // Waits at most half a second for the piece to lose its tag or vanish; either takes it off the
    // list Garbage() returns.
    for (int32_t i = 0; i < 30 && piece && piece->HasTag(GarbageItem::kTag); ++i) Frames(1);
    // Charges the full 30 frames even if the touch worked sooner, and the walks are not charged at
    // all. With 300 seconds that allows about 600 passes.
    spent += 30;
  }
  // The last pieces on their way into the bag (none are taken while he stands in a station).
  playerGather* gather = playerGather::instance.get();
  for (int32_t i = 0; gather && i < 600 && gather->AllGetGBVolNum() > playerGather::kBaseLoad; ++i) {
    if (gather->IsInStation) WalkTo(WorkerPosition() + Vector3(0, 0, 12), 2.0f, 10.0f);
    Frames(1);
  }
  return Garbage().empty() && (!gather || gather->AllGetGBVolNum() == playerGather::kBaseLoad);
}

bool HeadlessPlayer::UnloadGarbage(float maxSeconds) {
  GameObject* station = Station();
  if (!station) return false;
  const bool done = StandOn(station, [this] { return BagCount() == 0; }, maxSeconds);
  // Moves off the station whether or not the bag was emptied, because no garbage is taken while he
  // stands in it.
  WalkTo(station->transform()->position() + Vector3(12, 0, 12), 2.0f);
  return done;
}

bool HeadlessPlayer::Tap(Selectable& button) {
  Rect rect;
  if (!button.ScreenRect(rect)) return false;
  if (finger_.down()) {
    finger_.Lift();
    Frames(1);
  }
  // Press and release each get a frame of their own. True means the gesture was made, not that the
  // button reacted, so callers check the effect themselves.
  finger_.TapDown(rect.center());
  Frames(1);
  finger_.TapUp();
  Frames(1);
  return true;
}

bool HeadlessPlayer::PressNextLevel(float maxSeconds) {
  const auto maxFrames = static_cast<int32_t>(maxSeconds / kFrame);
  for (int32_t frame = 0; frame < maxFrames; ++frame) {
    NextButtonUI* next = NextButton();
    if (next && next->IsClickable()) {
      Button* button = next->GetComponent<Button>();
      // The first clickable frame decides: there is one tap, and it counts only if the button's
      // object is switched off afterwards.
      return button && Tap(*button) && !next->gameObject()->activeFlag();
    }
    Frames(1);
  }
  return false;
}

bool HeadlessPlayer::CollectStartMoney() {
  GameObject* pile = StartMoney();
  if (!pile) return false;
  Ref<GameObject> ref(pile);
  // The pile is collected once its object is gone, which empties the Ref. Without a pile the
  // errand fails, so a second call after a success gives false.
  const bool gone = StandOn(pile, [&] { return !ref; });
  Seconds(1.0f);  // the last flights reach the counter
  return gone;
}

bool HeadlessPlayer::OpenBuilding(buildingType kind, float maxSeconds) {
  UnlockFloorTrigger* pad = UnlockPad(kind);
  if (!pad) return false;
  // Sharing ownership of the cell keeps its flag readable even if the pad disappears when the
  // building opens.
  const std::shared_ptr<GridData> cell = pad->unlockData;
  // Only the cell's flag ends the wait early; too little money uses up maxSeconds and gives false.
  const bool open = StandOn(
      pad->gameObject(), [&] { return cell->IsUnlocked; }, maxSeconds);
  WalkTo(WorkerPosition() + Vector3(0, 0, -15), 2.0f, 5.0f);  // off the pad
  return open;
}

bool HeadlessPlayer::FetchGoods(buildingType kind, int32_t count, float maxSeconds) {
  return StandOn(
      StockBox(kind), [&] { return Carried(kind) >= count; }, maxSeconds);
}

bool HeadlessPlayer::Deliver(buildingType kind, float maxSeconds) {
  ShopBuilding* shop = Shop(kind);
  auto* pad = shop ? shop->GetComponentInChildren<ShopBuildingTrigger>() : nullptr;
  if (!pad) return false;
  Ref<ShopBuilding> ref(shop);
  // Empty arms or a full stand both count as delivered, so goods may be left over. If the shop
  // vanishes, only empty arms end the wait.
  return StandOn(
      pad->gameObject(),
      [&] { return Carried(kind) == 0 || (ref && ref->itemCount() >= ref->getMaxCount()); },
      maxSeconds);
}

bool HeadlessPlayer::CollectGold(buildingType kind, float maxSeconds) {
  ShopBuilding* shop = Shop(kind);
  if (!shop || !shop->goldTR) return false;
  if (OfferedStand() == shop && !PlayPrizeWheel()) return false;
  Ref<GoldTrigger> stack(shop->goldTR);
  const bool empty = StandOn(
      stack->gameObject(), [&] { return !stack || stack->getGoldStackNum() == 0; }, maxSeconds);
  Seconds(1.0f);  // the last flights reach the counter
  return empty;
}

bool HeadlessPlayer::PlayPrizeWheel(float maxSeconds) {
  ShopBuilding* shop = OfferedStand();
  if (!shop || !shop->goldTR) return false;
  Ref<GoldTrigger> stack(shop->goldTR);
  if (!StandOn(
          stack->gameObject(), [&] { return SpinButton() != nullptr || !stack; }, 10.0f))
    return false;
  GameObject* wheelObject = stack->multGameWheel.get();
  // The wheel's component is held by Ref because its disappearance is the sign that the game is
  // over.
  Ref<zhuanpanGame> wheel(wheelObject ? wheelObject->GetComponent<zhuanpanGame>() : nullptr);
  GameObject* spin = SpinButton();
  Selectable* button = spin ? spin->GetComponent<Selectable>() : nullptr;
  if (!wheel || !button || !Tap(*button)) return false;
  // Off the stack while the wheel turns and pays: it must not be collected meanwhile.
  WalkTo(WorkerPosition() + Vector3(15, 0, 0), 2.0f, 5.0f);
  const auto maxFrames = static_cast<int32_t>(maxSeconds / kFrame);
  for (int32_t frame = 0; frame < maxFrames && wheel; ++frame) {
    // Copied on every frame while the wheel exists, since it can no longer be asked once it has
    // gone. Zero is skipped, so the last positive value stays.
    if (wheel->multiplier() > 0) lastMultiplier_ = wheel->multiplier();
    Frames(1);
  }
  if (wheel) return false;
  Seconds(3.0f);  // the last pieces land and the stack's quiet time runs out
  return true;
}

void HeadlessPlayer::StepOff(GameObject* place, Vector3 cameFrom) {
  const Vector3 at = place->transform()->position();
  Vector3 back = cameFrom - at;
  back.y = 0.0f;
  // Heights are dropped and a distance of one unit or less is not used, as it gives no dependable
  // direction. Coming from 40 units away along -z, he heads for the point 15 units from the pad on
  // that side.
  if (back.squaredLength() > 1.0f && WalkTo(at + back.normalized() * 15.0f, 2.0f, 3.0f)) return;
  for (const Vector3& way :
       {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)})
    if (WalkTo(at + way * 15.0f, 2.0f, 1.5f)) return;
}

bool HeadlessPlayer::LevelUp(buildingType kind, int32_t levels, float maxSeconds) {
  GameBuilding* building = Building(kind);
  shopLevelUPTrigger* pad = LevelUpPad(kind);
  if (!building || !pad) return false;
  Ref<GameBuilding> ref(building);
  const int32_t goal = building->level() + levels;
  const Vector3 from = WorkerPosition();
  // Three things end the payment: the building is gone, the goal is reached (level 2 plus 1 levels
  // makes 3), or the counter shows 1 or less. The return line checks the level again, so running
  // out of money short of the goal gives false.
  auto finished = [&] { return !ref || ref->level() >= goal || Money() <= 1; };
  // He is on the plate as soon as its price starts counting down.
  TextLabel* label = pad->priceText.get();
  const std::string price = label ? label->text() : std::string();
  auto onPad = [&] { return finished() || (label && label->text() != price); };
  bool done = false;
  if (WalkTo(pad->transform()->position(), kPadReach, maxSeconds, onPad)) {
    const auto maxFrames = static_cast<int32_t>(maxSeconds / kFrame);
    for (int32_t frame = 0; frame < maxFrames && !finished(); ++frame) Frames(1);
    done = finished();
  }
  // Steps off after a failed walk as well, since he may have stopped on the plate.
  StepOff(pad->gameObject(), from);
  return done && ref && ref->level() >= goal;
}

}  // namespace fg
