#include "autopilot/headless_player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <queue>

#include "economy/building_manager.h"
#include "economy/cangku_building.h"
#include "economy/gold_trigger.h"
#include "economy/item_stock_trigger.h"
#include "economy/shop_building.h"
#include "economy/shop_level_up_trigger.h"
#include "framework/helpers/position_helper.h"
#include "game_floor/floor_landing.h"
#include "garbage/garbage_item.h"
#include "garbage/garbage_station_trigger.h"
#include "garbage/player_gather.h"
#include "hud_audio/gold_point_ui.h"
#include "level_flow/next_button_ui.h"
#include "park_map/grid_data.h"
#include "park_map/grid_map_manager.h"
#include "park_map/unlock_floor_trigger.h"
#include "park_map/unlock_floor_trigger_manager.h"
#include "persistence/player_data.h"
#include "player/item_line.h"
#include "player/player_worker.h"
#include "rides/zhuanpan_game.h"
#include "runtime/input/input.h"
#include "runtime/scene/runtime.h"
#include "runtime/ui/button.h"
#include "runtime/ui/selectable.h"
#include "runtime/ui/text_label.h"

namespace fg {

namespace {

// The route grid: nodes kRouteStep apart over the park's cells and one cell around them.
struct RouteGrid {
  float x0 = 0.0f, z0 = 0.0f, y = 0.0f;
  int32_t nx = 0, nz = 0;
  std::vector<uint8_t> open;

  Vector3 At(int32_t i, int32_t k) const {
    return {x0 + HeadlessPlayer::kRouteStep * static_cast<float>(i), y,
            z0 + HeadlessPlayer::kRouteStep * static_cast<float>(k)};
  }
  bool Inside(int32_t i, int32_t k) const { return i >= 0 && k >= 0 && i < nx && k < nz; }
  bool Open(int32_t i, int32_t k) const { return Inside(i, k) && open[k * nx + i]; }
  // The open node nearest to a point, or false.
  bool Nearest(Vector3 p, int32_t& bi, int32_t& bk) const {
    float best = -1.0f;
    for (int32_t k = 0; k < nz; ++k)
      for (int32_t i = 0; i < nx; ++i) {
        if (!open[k * nx + i]) continue;
        const float d = PositionHelper::GetXZDistance(At(i, k), p);
        if (best < 0.0f || d < best) best = d, bi = i, bk = k;
      }
    return best >= 0.0f;
  }
};

// Somewhere the worker can stand: floor under foot and no wall within the clearance.
bool Standable(Vector3 p) {
  if (!FloorLanding::IsInUpFloor(p)) return false;
  const float c = HeadlessPlayer::kWallClearance;
  const Vector3 around[] = {{0, 0, 0}, {c, 0, 0},  {-c, 0, 0}, {0, 0, c},  {0, 0, -c},
                            {c, 0, c}, {c, 0, -c}, {-c, 0, c}, {-c, 0, -c}};
  for (const Vector3& d : around)
    if (FloorLanding::IsInUpInLayer(p + d, "wall")) return false;
  return true;
}

// Level-up pads he does not mean to pay into, kept clear of by this much (their plates are
// 12 by 10).
constexpr float kPadAvoidance = 8.5f;

RouteGrid MeasurePark(float y) {
  RouteGrid grid;
  grid.y = y;
  GridMapManager* map = GridMapManager::instance.get();
  if (!map || map->gridDataDic.empty()) return grid;
  int32_t minX = INT32_MAX, maxX = INT32_MIN, minZ = INT32_MAX, maxZ = INT32_MIN;
  for (const auto& [key, cell] : map->gridDataDic) {
    minX = std::min(minX, cell->x()), maxX = std::max(maxX, cell->x());
    minZ = std::min(minZ, cell->z()), maxZ = std::max(maxZ, cell->z());
  }
  const float cell = GridData::kCellSize;
  grid.x0 = cell * static_cast<float>(minX - 1);
  grid.z0 = cell * static_cast<float>(minZ - 1);
  grid.nx = static_cast<int32_t>(cell * static_cast<float>(maxX - minX + 2) /
                                 HeadlessPlayer::kRouteStep) +
            1;
  grid.nz = static_cast<int32_t>(cell * static_cast<float>(maxZ - minZ + 2) /
                                 HeadlessPlayer::kRouteStep) +
            1;
  grid.open.assign(static_cast<size_t>(grid.nx * grid.nz), 0);
  for (int32_t k = 0; k < grid.nz; ++k)
    for (int32_t i = 0; i < grid.nx; ++i) grid.open[k * grid.nx + i] = Standable(grid.At(i, k));
  return grid;
}

// What changes where he can stand: the park, and the cells open in it.
struct ParkShape {
  const GridMapManager* map = nullptr;
  int32_t open = 0;
  float y = 0.0f;
  bool operator==(const ParkShape&) const = default;
};

ParkShape ShapeNow(float y) {
  ParkShape shape;
  shape.map = GridMapManager::instance.get();
  shape.y = y;
  if (shape.map)
    for (const auto& [key, cell] : shape.map->gridDataDic) shape.open += cell->IsUnlocked;
  return shape;
}

// Frames a new park shape is left to settle (floor tiles and walls of an opened cell come over
// a few frames) before its measure is kept.
constexpr int64_t kSettleFrames = 60;

}  // namespace

// The measured park, kept while its shape stands: measuring probes the physics a dozen times
// per route node.
struct HeadlessPlayer::RouteCache {
  ParkShape shape;
  int64_t shapeSince = 0;  // frame the shape was first seen
  bool kept = false;
  RouteGrid grid;
};

void HeadlessPlayer::Frames(int32_t n) {
  for (int32_t i = 0; i < n; ++i) runtime_.Step(kFrame);
}

void HeadlessPlayer::Seconds(float s) { Frames(static_cast<int32_t>(std::lround(s / kFrame))); }

Vector3 HeadlessPlayer::WorkerPosition() const {
  playerWorker* worker = playerWorker::instance.get();
  return worker ? worker->transform()->position() : Vector3::zero();
}

std::vector<Vector3> HeadlessPlayer::PlanRoute(Vector3 goal) const {
  const Vector3 from = WorkerPosition();
  // Around the level-up pads, but for one he is going to or standing on.
  std::vector<Vector3> avoid;
  runtime_.ForEachObject([&](GameObject& go) {
    if (!go.activeInTree() || !go.GetComponent<shopLevelUPTrigger>()) return;
    const Vector3 pad = go.transform()->position();
    if (PositionHelper::GetXZDistance(pad, goal) > kPadAvoidance &&
        PositionHelper::GetXZDistance(pad, from) > kPadAvoidance)
      avoid.push_back(pad);
  });
  if (!routes_) routes_ = std::make_shared<RouteCache>();
  RouteCache& cache = *routes_;
  const ParkShape shape = ShapeNow(from.y);
  const int64_t frame = runtime_.frameCount();
  if (!(shape == cache.shape)) cache.shape = shape, cache.shapeSince = frame, cache.kept = false;
  if (!cache.kept) {
    cache.grid = MeasurePark(from.y);
    cache.kept = frame >= cache.shapeSince + kSettleFrames;
  }
  RouteGrid grid = cache.grid;
  for (int32_t k = 0; k < grid.nz && !avoid.empty(); ++k)
    for (int32_t i = 0; i < grid.nx; ++i)
      for (const Vector3& pad : avoid)
        if (PositionHelper::GetXZDistance(grid.At(i, k), pad) <= kPadAvoidance)
          grid.open[k * grid.nx + i] = 0;
  int32_t si = 0, sk = 0, gi = 0, gk = 0;
  if (!grid.Nearest(from, si, sk) || !grid.Nearest(goal, gi, gk)) return {};
  // Breadth first over the 8 neighbours; a diagonal needs both sides open.
  std::vector<int32_t> came(grid.open.size(), -1);
  std::queue<int32_t> todo;
  const int32_t start = sk * grid.nx + si, target = gk * grid.nx + gi;
  came[start] = start;
  todo.push(start);
  while (!todo.empty() && came[target] < 0) {
    const int32_t at = todo.front();
    todo.pop();
    const int32_t i = at % grid.nx, k = at / grid.nx;
    for (int32_t dk = -1; dk <= 1; ++dk)
      for (int32_t di = -1; di <= 1; ++di) {
        if ((di == 0 && dk == 0) || !grid.Open(i + di, k + dk)) continue;
        if (di != 0 && dk != 0 && (!grid.Open(i + di, k) || !grid.Open(i, k + dk))) continue;
        const int32_t next = (k + dk) * grid.nx + (i + di);
        if (came[next] >= 0) continue;
        came[next] = at;
        todo.push(next);
      }
  }
  if (came[target] < 0) return {};
  std::vector<Vector3> route{goal};
  for (int32_t at = came[target]; at != start; at = came[at])
    route.push_back(grid.At(at % grid.nx, at / grid.nx));
  std::reverse(route.begin(), route.end());
  return route;
}

bool HeadlessPlayer::WalkTo(Vector3 goal, float reach, float maxSeconds,
                            const std::function<bool()>& arrived) {
  PointerWalk walk(PlanRoute(goal), reach);
  if (!walk.possible()) return false;
  const auto maxFrames = static_cast<int32_t>(maxSeconds / kFrame);
  for (int32_t frame = 0; frame < maxFrames; ++frame) {
    const bool there = walk.Drive(finger_, WorkerPosition(), arrived && arrived());
    Frames(1);
    if (there) return true;
  }
  finger_.Lift();
  return false;
}

bool HeadlessPlayer::StandOn(GameObject* place, const std::function<bool()>& done, float maxSeconds,
                             float reach) {
  if (!place) return false;
  if (!WalkTo(place->transform()->position(), reach)) return false;
  const auto maxFrames = static_cast<int32_t>(maxSeconds / kFrame);
  for (int32_t frame = 0; frame < maxFrames; ++frame) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

std::vector<GameObject*> HeadlessPlayer::Garbage() const {
  std::vector<GameObject*> pieces;
  const auto* registry = runtime_.FindFirstComponent<GarbageItemManager>();
  if (!registry) return pieces;
  for (const Ref<GarbageItem>& item : registry->itemsList)
    if (item && item->HasTag(GarbageItem::kTag)) pieces.push_back(item->gameObject());
  const Vector3 at = WorkerPosition();
  std::stable_sort(pieces.begin(), pieces.end(), [at](GameObject* a, GameObject* b) {
    return PositionHelper::GetXZDistance(a->transform()->position(), at) <
           PositionHelper::GetXZDistance(b->transform()->position(), at);
  });
  return pieces;
}

int32_t HeadlessPlayer::GarbageLeft() const {
  const auto* registry = runtime_.FindFirstComponent<GarbageItemManager>();
  if (!registry) return 0;
  int32_t left = 0;
  for (const Ref<GarbageItem>& item : registry->itemsList) left += item ? 1 : 0;
  return left;
}

int32_t HeadlessPlayer::BagCount() const {
  playerGather* gather = playerGather::instance.get();
  return gather ? gather->BagCount() : 0;
}

GameObject* HeadlessPlayer::Station() const {
  auto* station = runtime_.FindFirstComponent<GarbageStationTrigger>();
  return station ? station->gameObject() : nullptr;
}

NextButtonUI* HeadlessPlayer::NextButton() const { return runtime_.FindFirstComponent<NextButtonUI>(); }

bool HeadlessPlayer::GatherGarbage(float maxSeconds) {
  const auto maxFrames = static_cast<int32_t>(maxSeconds / kFrame);
  int32_t spent = 0;
  for (std::vector<GameObject*> left = Garbage(); !left.empty() && spent < maxFrames; left = Garbage()) {
    Ref<GameObject> piece(left.front());
    // Walking into it is the touch; a refused touch (load full) is retried after a short wait.
    if (!WalkTo(piece->transform()->position(), 1.0f, 60.0f)) return false;
    for (int32_t i = 0; i < 30 && piece && piece->HasTag(GarbageItem::kTag); ++i) Frames(1);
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
      return button && Tap(*button) && !next->gameObject()->activeFlag();
    }
    Frames(1);
  }
  return false;
}

int32_t HeadlessPlayer::Money() const {
  if (GoldPointUI* hud = GoldPointUI::instance.get(); hud && hud->text)
    return std::atoi(hud->text->text().c_str());
  const PlayerData* data = PlayerData::instance.get();
  return data ? data->GoldPoint : 0;
}

int32_t HeadlessPlayer::Carried(buildingType kind) const {
  playerWorker* worker = playerWorker::instance.get();
  const ItemLine* line = worker ? worker->GetItemLine(kind) : nullptr;
  return line && line->type == kind ? static_cast<int32_t>(line->itemList.size()) : 0;
}

std::pair<int32_t, int32_t> HeadlessPlayer::Bubble(buildingType kind) const {
  ShopBuilding* shop = Shop(kind);
  const TextLabel* label = shop ? shop->countText.get() : nullptr;
  if (!label) return {0, 0};
  const std::string& text = label->text();
  const size_t slash = text.find('/');
  if (slash == std::string::npos) return {0, 0};
  return {std::atoi(text.c_str()), std::atoi(text.c_str() + slash + 1)};
}

ShopBuilding* HeadlessPlayer::Shop(buildingType kind) const {
  BuildingManager* registry = BuildingManager::instance.get();
  if (!registry) return nullptr;
  if (kind == buildingType::ticket) return registry->ticketShop.get();
  return registry->GetShop(kind);
}

GameObject* HeadlessPlayer::StockBox(buildingType kind) const {
  BuildingManager* registry = BuildingManager::instance.get();
  CangkuBuilding* house = registry ? registry->cangku.get() : nullptr;
  if (!house) return nullptr;
  for (ItemStockTrigger* box : house->gameObject()->GetComponentsInChildren<ItemStockTrigger>())
    if (box->type == kind) return box->gameObject();
  return nullptr;
}

GameObject* HeadlessPlayer::StartMoney() const {
  GameObject* found = nullptr;
  runtime_.ForEachObject([&](GameObject& go) {
    if (!found && go.activeInTree() && go.GetComponent<DefaultGoldStack>()) found = &go;
  });
  return found;
}

UnlockFloorTrigger* HeadlessPlayer::UnlockPad(buildingType kind) const {
  UnlockFloorTriggerManager* pads = UnlockFloorTriggerManager::Current();
  if (!pads) return nullptr;
  for (const Ref<UnlockFloorTrigger>& pad : pads->triggerList)
    if (pad && pad->gameObject()->activeInTree() && pad->unlockData &&
        GridData::GetBuildingType(pad->unlockData->gridType) == kind)
      return pad.get();
  return nullptr;
}

std::vector<UnlockFloorTrigger*> HeadlessPlayer::UnlockPads() const {
  std::vector<UnlockFloorTrigger*> pads;
  UnlockFloorTriggerManager* manager = UnlockFloorTriggerManager::Current();
  if (!manager) return pads;
  for (const Ref<UnlockFloorTrigger>& pad : manager->triggerList)
    if (pad && pad->gameObject()->activeInTree() && pad->unlockData && !pad->unlockData->IsUnlocked)
      pads.push_back(pad.get());
  return pads;
}

namespace {
// A price label's number; `fallback` without a label or a number on it.
int32_t LabelNumber(const TextLabel* label, int32_t fallback) {
  if (!label) return fallback;
  const std::string& text = label->text();
  const size_t digit = text.find_first_of("0123456789");
  return digit == std::string::npos ? fallback : std::atoi(text.c_str() + digit);
}
}  // namespace

int32_t HeadlessPlayer::Price(const UnlockFloorTrigger& pad) {
  return LabelNumber(pad.priceText.get(), pad.Price - pad.payedMoney);
}

int32_t HeadlessPlayer::Price(const shopLevelUPTrigger& pad) {
  if (pad.isMaxed()) return INT32_MAX;
  return LabelNumber(pad.priceText.get(), pad.Price - pad.landed());
}

bool HeadlessPlayer::CollectStartMoney() {
  GameObject* pile = StartMoney();
  if (!pile) return false;
  Ref<GameObject> ref(pile);
  const bool gone = StandOn(pile, [&] { return !ref; });
  Seconds(1.0f);  // the last flights reach the counter
  return gone;
}

bool HeadlessPlayer::OpenBuilding(buildingType kind, float maxSeconds) {
  UnlockFloorTrigger* pad = UnlockPad(kind);
  if (!pad) return false;
  const std::shared_ptr<GridData> cell = pad->unlockData;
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

GameBuilding* HeadlessPlayer::Building(buildingType kind) const {
  if (kind == buildingType::cangKu) {
    BuildingManager* registry = BuildingManager::instance.get();
    return registry ? registry->cangku.get() : nullptr;
  }
  return Shop(kind);
}

shopLevelUPTrigger* HeadlessPlayer::LevelUpPad(buildingType kind) const {
  GameBuilding* building = Building(kind);
  return building ? building->GetComponentInChildren<shopLevelUPTrigger>() : nullptr;
}

ShopBuilding* HeadlessPlayer::OfferedStand() const {
  BuildingManager* registry = BuildingManager::instance.get();
  if (!registry) return nullptr;
  for (const Ref<ShopBuilding>& shop : registry->shopList)
    if (shop && shop->IsStartMultGoldGame()) return shop.get();
  return nullptr;
}

GameObject* HeadlessPlayer::SpinButton() const {
  GameObject* found = nullptr;
  runtime_.ForEachObject([&](GameObject& go) {
    if (found || !go.activeInTree()) return;
    if (auto* wheel = go.GetComponent<zhuanpanGame>(); wheel && wheel->clickGo)
      found = wheel->clickGo.get();
  });
  return found && found->activeInTree() ? found : nullptr;
}

bool HeadlessPlayer::PlayPrizeWheel(float maxSeconds) {
  ShopBuilding* shop = OfferedStand();
  if (!shop || !shop->goldTR) return false;
  Ref<GoldTrigger> stack(shop->goldTR);
  if (!StandOn(
          stack->gameObject(), [&] { return SpinButton() != nullptr || !stack; }, 10.0f))
    return false;
  GameObject* wheelObject = stack->multGameWheel.get();
  Ref<zhuanpanGame> wheel(wheelObject ? wheelObject->GetComponent<zhuanpanGame>() : nullptr);
  GameObject* spin = SpinButton();
  Selectable* button = spin ? spin->GetComponent<Selectable>() : nullptr;
  if (!wheel || !button || !Tap(*button)) return false;
  // Off the stack while the wheel turns and pays: it must not be collected meanwhile.
  WalkTo(WorkerPosition() + Vector3(15, 0, 0), 2.0f, 5.0f);
  const auto maxFrames = static_cast<int32_t>(maxSeconds / kFrame);
  for (int32_t frame = 0; frame < maxFrames && wheel; ++frame) {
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
  StepOff(pad->gameObject(), from);
  return done && ref && ref->level() >= goal;
}

}  // namespace fg
