/*
 * Turns the live scene into a ParkView, the picture of one instant. Capture walks the active
 * objects depth first: RoleOf classifies an object, and Walk writes its node, with the transform
 * relative to the nearest ancestor that has a node and the state fields of its kind. On the way
 * Walk lists the buttons and stores the HUD components it meets, so CaptureHud has to run after
 * it. Object ids, cached roles and the time the next-level button was first seen last from one
 * capture to the next; the button list is rebuilt by each capture and then answers Button.
 */
#include "server/park_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <typeinfo>

#include "autopilot/headless_player.h"
#include "economy/arc_flights.h"
#include "economy/cangku_building.h"
#include "economy/gold_trigger.h"
#include "economy/item_stock_trigger.h"
#include "economy/shop_building.h"
#include "economy/shop_count_ui.h"
#include "economy/shop_level_up_trigger.h"
#include "garbage/garbage_item.h"
#include "garbage/garbage_station_trigger.h"
#include "garbage/gb_flights.h"
#include "garbage/player_gather.h"
#include "hud_audio/sound_clip_manager.h"
#include "level_flow/level_layer_ui.h"
#include "level_flow/level_num_ui.h"
#include "level_flow/next_button_ui.h"
#include "park_map/grid_map_manager.h"
#include "park_map/random_level_creator.h"
#include "park_map/unlock_floor_trigger.h"
#include "player/item_line.h"
#include "player/player_worker.h"
#include "rides/motianlun_play.h"
#include "rides/muma_play.h"
#include "rides/zhuanpan_game.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/scene/runtime.h"
#include "runtime/ui/camera.h"
#include "runtime/ui/image.h"
#include "runtime/ui/selectable.h"
#include "runtime/ui/text_label.h"
#include "visitors/npc_ai.h"
#include "visitors/npc_line.h"

namespace fg {

// What an object is to the page, by the first of its components that says.
enum class ParkViewer::Role : uint8_t {
  // The order of the values counts, because RoleOf keeps the lowest one it finds on an object: a
  // garbage item that also has a mesh renderer is garbage, not mesh. A new role has to go in at
  // the place that fits its priority.
  none,
  worker,
  visitor,
  building,
  stockBox,
  unlockPad,
  levelUpPad,
  goldStack,
  flight,
  garbage,
  station,
  prizeWheel,
  nextButton,
  levelNumber,
  levelLayer,
  garbageList,
  mesh,
  skinnedMesh,
  button,
};

std::string_view KindName(int32_t buildingKind) {
  switch (static_cast<buildingType>(buildingKind)) {
    case buildingType::ticket: return "ticket";
    case buildingType::coffee: return "coffee";
    case buildingType::bear: return "bear";
    case buildingType::baloon: return "balloon";
    case buildingType::muma: return "carousel";
    case buildingType::motianlun: return "ferrisWheel";
    case buildingType::cangKu: return "warehouse";
    default: return "unknown";
  }
}

namespace {

std::string_view KindName(buildingType kind) { return ::fg::KindName(static_cast<int32_t>(kind)); }

std::string_view CellKindName(LevelCubeType type) {
  switch (type) {
    case LevelCubeType::none: return "road";
    case LevelCubeType::groupFollow: return "covered";
    case LevelCubeType::group1: return "start";
    case LevelCubeType::group2: return "ticket";
    case LevelCubeType::group3: return "coffee";
    case LevelCubeType::group4: return "balloon";
    case LevelCubeType::group5: return "bear";
    case LevelCubeType::group6: return "warehouse";
    case LevelCubeType::group7: return "carousel";
    case LevelCubeType::group8: return "ferrisWheel";
    default: return "road";
  }
}

// The goods templates' root objects, by name (content/Game/prefabs/ziyuan/).
std::string_view GoodsOf(const std::string& name) {
  // The match is on the whole name, case included, and two bear templates share one goods name.
  // Other names give an empty view, which Walk takes as "no goods".
  if (name == "kafei") return "coffee";
  if (name == "qiqiu") return "balloon";
  if (name == "xiong1" || name == "xiong2") return "bear";
  return {};
}

// JSON members appended to a state string.
class Fields {
 public:
  // Clears the target, so the first member is written without a comma. The string must outlive
  // this object, which holds only a reference to it.
  explicit Fields(std::string& out) : out_(out) { out_.clear(); }
  Fields& Int(const char* key, int64_t value) {
    Key(key);
    out_ += std::to_string(value);
    return *this;
  }
  Fields& Bool(const char* key, bool value) {
    Key(key);
    out_ += value ? "true" : "false";
    return *this;
  }
  Fields& Text(const char* key, std::string_view value) {
    Key(key);
    out_ += nlohmann::json(std::string(value)).dump();
    return *this;
  }
  // `json` goes in as it stands and must already be a valid JSON value, such as the array from
  // Carried; Text is the one that quotes and escapes.
  Fields& Raw(const char* key, const std::string& json) {
    Key(key);
    out_ += json;
    return *this;
  }

 private:
  void Key(const char* key) {
    if (!out_.empty()) out_ += ',';
    out_ += '"';
    out_ += key;
    out_ += "\":";
  }
  std::string& out_;
};

std::string_view WheelState(zhuanpanGameState state) {
  switch (state) {
    case zhuanpanGameState::waitClick: return "waitingForSpin";
    case zhuanpanGameState::waitMoveEnd: return "spinning";
    case zhuanpanGameState::waitFlyMoneyEnd: return "payingOut";
    default: return "done";
  }
}

Vector3 Divide(Vector3 a, Vector3 b) {
  // A zero scale cannot be divided by; 0 stands in for the infinity or NaN that would come out.
  auto safe = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
  return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}

// The carried goods of the worker, bottom of each stack first.
std::string Carried(const playerWorker& worker) {
  std::string out = "[";
  for (const Ref<ItemLine>& line : worker.itemLine) {
    if (!line) continue;
    int32_t count = 0;
    for (const Ref<GameObject>& item : line->itemList) count += item ? 1 : 0;
    if (count == 0) continue;
    if (out.size() > 1) out += ',';
    out += "{\"goods\":\"" + std::string(KindName(line->type)) +
           "\",\"count\":" + std::to_string(count) + "}";
  }
  return out + "]";
}

}  // namespace

uint32_t ParkViewer::IdOf(const GameObject& go) {
  // operator[] makes a blank entry for a slot not seen before, and id 0 marks it as blank. A
  // reused slot has another generation, so the new object gets a new id and is not taken for the
  // old one. Ids count up from 1, which leaves 0 free to mean the world as parent.
  IdEntry& entry = ids_[go.slot()];
  if (entry.id == 0 || entry.generation != go.generation()) {
    entry.generation = go.generation();
    entry.id = nextId_++;
  }
  return entry.id;
}

ParkViewer::Role ParkViewer::RoleOf(const GameObject& go) {
  Role best = Role::none;
  for (const auto& component : go.components()) {
    const Component& c = *component;
    // The chain of casts runs once per component class; later components of that class take the
    // cached answer, which may be none. typeid on a reference gives the dynamic type, and
    // dynamic_cast also matches subclasses, so a class derived from GameBuilding counts as a
    // building. A class that fits several tests takes the first.
    auto [it, added] = roles_.try_emplace(std::type_index(typeid(c)), Role::none);
    if (added) {
      Role& role = it->second;
      if (dynamic_cast<const playerWorker*>(&c)) role = Role::worker;
      else if (dynamic_cast<const NpcAI*>(&c)) role = Role::visitor;
      else if (dynamic_cast<const GameBuilding*>(&c)) role = Role::building;
      else if (dynamic_cast<const ItemStockTrigger*>(&c)) role = Role::stockBox;
      else if (dynamic_cast<const UnlockFloorTrigger*>(&c)) role = Role::unlockPad;
      else if (dynamic_cast<const shopLevelUPTrigger*>(&c)) role = Role::levelUpPad;
      else if (dynamic_cast<const GoldTrigger*>(&c)) role = Role::goldStack;
      else if (dynamic_cast<const ArcFlight*>(&c)) role = Role::flight;
      else if (dynamic_cast<const GarbageItem*>(&c)) role = Role::garbage;
      else if (dynamic_cast<const GarbageStationTrigger*>(&c)) role = Role::station;
      else if (dynamic_cast<const zhuanpanGame*>(&c)) role = Role::prizeWheel;
      else if (dynamic_cast<const NextButtonUI*>(&c)) role = Role::nextButton;
      else if (dynamic_cast<const LevelNumUI*>(&c)) role = Role::levelNumber;
      else if (dynamic_cast<const LevelLayerUI*>(&c)) role = Role::levelLayer;
      else if (dynamic_cast<const GarbageItemManager*>(&c)) role = Role::garbageList;
      else if (dynamic_cast<const MeshRenderer*>(&c)) role = Role::mesh;
      else if (dynamic_cast<const SkinnedMeshRenderer*>(&c)) role = Role::skinnedMesh;
      else if (dynamic_cast<const Selectable*>(&c)) role = Role::button;
    }
    // The lower the role, the more it says; a renderer or a button only when nothing else.
    if (it->second != Role::none && (best == Role::none || it->second < best)) best = it->second;
  }
  return best;
}

void ParkViewer::Capture(Runtime& runtime, bool autopilot, ParkView& view) {
  view.frame = runtime.frameCount();
  view.time = runtime.time();
  view.level = RandomLevelCreator::CurrentLevelNum();
  view.nodes.clear();
  view.hud = nlohmann::json::object();
  // The array has to exist before the walk, since AddButton appends to it.
  view.hud["buttons"] = nlohmann::json::array();
  buttons_.clear();
  // Cleared so that a component whose object has gone or turned inactive since the last capture
  // does not show up in the HUD.
  nextButton_.Reset();
  levelNumber_.Reset();
  levelLayer_.Reset();
  garbageList_.Reset();
  for (GameObject* root : runtime.RootObjects()) Walk(*root, 0, nullptr, view);
  CaptureCells(view);
  CaptureHud(runtime, autopilot, view);
  view.hasCamera = false;
  if (Camera* camera = Camera::main()) {
    view.hasCamera = true;
    view.cameraPosition = camera->transform()->position();
    view.cameraRotation = camera->transform()->rotation();
    view.cameraFov = camera->fieldOfView;
  }
  // Ids of destroyed objects go now and then; a live object keeps its id while inactive.
  if (++captures_ % 64 == 0)
    for (auto it = ids_.begin(); it != ids_.end();)
      it = ObjectRegistry::IsAlive(it->first, it->second.generation) ? std::next(it)
                                                                     : ids_.erase(it);
}

void ParkViewer::AddButton(GameObject& go, const std::string& id, ParkView& view) {
  auto* button = go.GetComponent<Selectable>();
  if (!button) return;
  // buttons_ and the HUD's buttons array grow together, so the same index means the same button in
  // both; NameButton relies on this. An object without a Selectable has returned above and enters
  // neither.
  buttons_.emplace_back(id, Ref<GameObject>(&go));
  nlohmann::json entry{{"id", id}, {"shown", button->live()},
                       {"pressable", button->IsInteractable()}};
  const TextLabel* label = go.GetComponentInChildren<TextLabel>();
  entry["label"] = label ? label->text() : std::string();
  Rect rect;
  if (button->ScreenRect(rect))
    entry["rect"] = {std::lround(rect.x), std::lround(rect.y), std::lround(rect.width),
                     std::lround(rect.height)};
  view.hud["buttons"].push_back(std::move(entry));
}

void ParkViewer::Walk(GameObject& go, uint32_t parentId, const GameObject* parentNode,
                      ParkView& view) {
  // An inactive or dying object is left out with its whole subtree. This is also how the
  // next-level button counts as hidden: its component is then not stored.
  if (!go.activeInTree() || go.IsDestroying()) return;
  const Role role = RoleOf(go);
  const std::string_view goods = role == Role::none || role == Role::mesh ? GoodsOf(go.name())
                                                                          : std::string_view();
  const MeshRenderer* renderer = go.GetComponent<MeshRenderer>();
  const SkinnedMeshRenderer* skinned = go.GetComponent<SkinnedMeshRenderer>();
  const bool drawn = (renderer && renderer->enabled()) || (skinned && skinned->enabled());
  // An ordinary button is named after its object id, so object 17 becomes "button-17" in capture
  // after capture; the next-level button has a fixed name.
  if (role == Role::button || role == Role::nextButton)
    AddButton(go, role == Role::nextButton ? std::string(kNextLevelButton)
                                           : "button-" + std::to_string(IdOf(go)),
              view);
  if (role == Role::nextButton) nextButton_ = go.GetComponent<NextButtonUI>();
  if (role == Role::levelNumber) levelNumber_ = go.GetComponent<LevelNumUI>();
  if (role == Role::levelLayer) levelLayer_ = go.GetComponent<LevelLayerUI>();
  if (role == Role::garbageList) garbageList_ = go.GetComponent<GarbageItemManager>();
  const bool node = !goods.empty() || drawn || role < Role::nextButton;
  uint32_t childParent = parentId;
  const GameObject* childParentNode = parentNode;
  if (node) {
    // The node goes in before the children are walked, which puts parents before children in the
    // list. The reference n is good only until the next emplace_back, so it must not be used once
    // the recursion below has started.
    ViewNode& n = view.nodes.emplace_back();
    n.id = IdOf(go);
    n.parent = parentId;
    if (drawn) {
      // An enabled MeshRenderer wins over a skinned one. Without it, drawn guarantees that skinned
      // is set and enabled, so the pointer needs no test here.
      n.mesh = renderer && renderer->enabled() ? renderer->mesh : skinned->mesh;
      if (renderer && renderer->enabled()) n.material = renderer->material;
    }
    const Transform* t = go.transform();
    if (parentNode && t->parent() == parentNode->transform()) {
      n.position = t->localPosition();
      n.rotation = t->localRotation();
      n.scale = t->localScale();
    } else if (parentNode) {
      const Transform* p = parentNode->transform();
      // Other objects lie between this one and the node above, so their transforms are folded in
      // by working back from world space: the offset is turned into the parent's axes, then
      // divided by its scale. With an unrotated parent at x 10 and scale 2, an object at world x
      // 16 gets position 3.
      const Quaternion inverse = Quaternion::Inverse(p->rotation());
      n.position = Divide(inverse * (t->position() - p->position()), p->worldScale());
      n.rotation = inverse * t->rotation();
      n.scale = Divide(t->worldScale(), p->worldScale());
    } else {
      n.position = t->position();
      n.rotation = t->rotation();
      n.scale = t->worldScale();
    }
    // SnapshotEncoder spots a changed state by comparing this string as text, so the fields of a
    // kind must be written in a fixed order.
    Fields f(n.state);
    switch (role) {
      case Role::worker: {
        const auto* worker = go.GetComponent<playerWorker>();
        n.kind = "worker";
        f.Raw("carried", Carried(*worker));
        // The bag figures come from the playerGather instance, not from a component of this
        // object; without an instance both are 0.
        const playerGather* gather = playerGather::instance.get();
        f.Int("bag", gather ? gather->BagCount() : 0);
        f.Int("bagMax", gather ? gather->AllGetGBVolNum() : 0);
        break;
      }
      case Role::visitor: {
        const auto* visitor = go.GetComponent<NpcAI>();
        n.kind = "visitor";
        f.Bool("moving", !visitor->isStopMove());
        f.Bool("queueing", static_cast<bool>(visitor->line));
        break;
      }
      case Role::building: {
        auto* building = go.GetComponent<GameBuilding>();
        n.kind = "building";
        f.Text("building", KindName(building->bType)).Int("level", building->level());
        if (auto* shop = dynamic_cast<ShopBuilding*>(building)) {
          if (shop->IsGoodsStand()) f.Int("stock", shop->itemCount()).Int("stockMax", shop->getMaxCount());
          int32_t queue = 0;
          for (const Ref<NPCLine>& line : shop->npcLineList) queue += line ? line->GetNPCLineCount() : 0;
          f.Int("queue", queue);
          // At most one of the two is reported, the carousel first; a shop with neither has no
          // riders field.
          if (const auto* carousel = go.GetComponentInChildren<MumaPlay>(true))
            f.Int("riders", carousel->Riders());
          else if (const auto* wheel = go.GetComponentInChildren<motianlunPlay>(true))
            f.Int("riders", wheel->Riders());
        }
        break;
      }
      case Role::stockBox: {
        const auto* box = go.GetComponent<ItemStockTrigger>();
        const ItemLine* pile = box->items.get();
        n.kind = "stockBox";
        f.Text("goods", KindName(box->type))
            .Int("count", pile ? static_cast<int64_t>(pile->itemList.size()) : 0)
            .Int("max", pile ? pile->maxNum : 0);
        break;
      }
      case Role::unlockPad: {
        const auto* pad = go.GetComponent<UnlockFloorTrigger>();
        n.kind = "unlockPad";
        // The cell key ties the pad to its entry in view.cells; a pad without a cell is shown as
        // "road" with an empty key.
        const GridData* cell = pad->unlockData.get();
        f.Text("building", cell ? CellKindName(cell->gridType) : std::string_view("road"))
            .Int("price", std::max(0, pad->Price - pad->payedPrice))
            .Text("cell", cell ? cell->GetGridKey() : std::string());
        break;
      }
      case Role::levelUpPad: {
        const auto* pad = go.GetComponent<shopLevelUPTrigger>();
        n.kind = "levelUpPad";
        const GameBuilding* building = pad->shop.get();
        f.Text("building", building ? KindName(building->bType) : std::string_view("unknown"));
        // The price is what is left to pay: 100 with 30 paid gives 70, and an overpayment gives 0.
        // A maxed pad sends the word "Max" instead, so a reader has to expect both text and
        // number.
        if (pad->isMaxed()) f.Text("price", "Max");
        else f.Int("price", std::max(0, pad->Price - pad->payed()));
        break;
      }
      case Role::goldStack: {
        const auto* stack = go.GetComponent<GoldTrigger>();
        n.kind = "goldStack";
        f.Int("gold", stack->gold).Int("pieces", stack->getGoldStackNum());
        break;
      }
      case Role::flight:
        // The role only says that something flies; what it carries is told from the component:
        // money first, then garbage, and goods for whatever is left.
        if (go.GetComponent<GoldFlyToMoneyStack>()) n.kind = "moneyFlight";
        else if (go.GetComponent<GBFlyToPlayer>() || go.GetComponent<GBFlyToStation>())
          n.kind = "garbageFlight";
        else {
          n.kind = "goodsFlight";
          if (const std::string_view g = GoodsOf(go.name()); !g.empty()) f.Text("goods", g);
        }
        break;
      case Role::garbage:
        n.kind = "garbage";
        f.Int("units", go.GetComponent<GarbageItem>()->GetGridNum());
        break;
      case Role::station: n.kind = "station"; break;
      case Role::prizeWheel: {
        const auto* wheel = go.GetComponent<zhuanpanGame>();
        n.kind = "prizeWheel";
        f.Text("state", WheelState(wheel->gameState()))
            .Int("multiplier", wheel->multiplier())
            .Int("angle", std::lround(wheel->DiscAngle()));
        break;
      }
      default:
        if (!goods.empty()) {
          n.kind = "goods";
          f.Text("goods", goods);
        } else {
          n.kind = "mesh";
        }
        break;
    }
    // The children hang under this node. Below an object without a node they keep the nearest one
    // above, so the chain of parents has no gaps.
    childParent = n.id;
    childParentNode = &go;
  }
  for (Transform* child : go.transform()->children())
    Walk(*child->gameObject(), childParent, childParentNode, view);
}

void ParkViewer::CaptureCells(ParkView& view) {
  // Cleared before the map is looked up, so a scene without a map gives an empty list and not the
  // cells of the last capture.
  view.cells.clear();
  const GridMapManager* map = GridMapManager::instance.get();
  if (!map) return;
  for (const auto& [key, cell] : map->initedData) {
    if (!cell) continue;
    view.cells.push_back(
        {key, cell->x(), cell->z(), CellKindName(cell->gridType), map->IsdataUnlocked(key)});
  }
}

void ParkViewer::CaptureHud(Runtime& runtime, bool autopilot, ParkView& view) {
  nlohmann::json& hud = view.hud;
  const HeadlessPlayer eyes(runtime);
  hud["money"] = eyes.Money();
  const LevelNumUI* number = levelNumber_.get();
  const TextLabel* labelText = number ? number->levelText.get() : nullptr;
  hud["levelLabel"] = labelText ? labelText->text() : std::string();
  nlohmann::json progress = nlohmann::json::array();
  // showingcount may be larger than the list, so both limit the loop. A bar without an image
  // counts as 0. Fills are rounded to thousandths: 0.3331 and 0.3334 give the same value, and the
  // HUD does not change between them.
  if (const LevelLayerUI* layer = levelLayer_.get())
    for (int32_t i = 0; i < layer->showingcount && i < static_cast<int32_t>(layer->progressUIS.size()); ++i) {
      const LevelProgress* bar = layer->progressUIS[i].get();
      const Image* fill = bar ? bar->img.get() : nullptr;
      progress.push_back(fill ? std::round(fill->fillAmount() * 1000.0f) / 1000.0f : 0.0f);
    }
  hud["progress"] = std::move(progress);
  nlohmann::json panel = nlohmann::json::array();
  if (const ShopCountUI* counts = ShopCountUI::instance.get())
    for (const auto& [kind, index] : counts->buildingIndexDic) {
      ShopBuilding* shop = eyes.Shop(kind);
      panel.push_back({{"goods", KindName(kind)}, {"count", shop ? shop->itemCount() : 0}});
    }
  hud["stockPanel"] = std::move(panel);
  const NextButtonUI* next = nextButton_.get();
  // The clock starts at the first capture that sees the button and is wiped when the button goes,
  // so its next appearance starts a fresh countdown. A negative value means not seen yet.
  if (!next) nextShownAt_ = -1.0;
  else if (nextShownAt_ < 0.0) nextShownAt_ = view.time;
  // The rest of DelayActiveTime since the button was first seen, never below 0. With a delay of 3,
  // first seen at 10 and now at 11.2, it is 1.8; once the button is clickable it is 0 whatever the
  // clock says.
  double countdown = 0.0;
  if (next && !next->IsClickable())
    countdown = std::max(0.0, next->DelayActiveTime - (view.time - nextShownAt_));
  hud["nextLevel"] = {{"shown", next != nullptr},
                      {"countdown", std::round(countdown * 10.0) / 10.0}};
  nlohmann::json wheel = {{"offered", nullptr}, {"state", nullptr}, {"multiplier", 0}};
  if (const ShopBuilding* offered = eyes.OfferedStand()) {
    wheel["offered"] = KindName(offered->bType);
    const GameObject* wheelObject = offered->goldTR ? offered->goldTR->multGameWheel.get() : nullptr;
    if (const zhuanpanGame* game = wheelObject ? wheelObject->GetComponent<zhuanpanGame>() : nullptr) {
      wheel["state"] = WheelState(game->gameState());
      wheel["multiplier"] = game->multiplier();
      // If the walk listed this button as "button-17", that entry is renamed and no second one is
      // added. While the button is inactive the spin id is not given out, and Button returns null
      // for it.
      if (GameObject* button = game->clickGo.get(); button && button->activeInTree())
        NameButton(*button, std::string(kSpinButton), view);
    }
  }
  hud["prizeWheel"] = std::move(wheel);
  int32_t garbageLeft = 0;
  if (const GarbageItemManager* list = garbageList_.get())
    for (const Ref<GarbageItem>& item : list->itemsList) garbageLeft += item ? 1 : 0;
  hud["garbageLeft"] = garbageLeft;
  const SoundClipManager* sound = SoundClipManager::instance.get();
  hud["muted"] = sound && sound->IsMuteSoundEffct();
  hud["autopilot"] = autopilot;
}

void ParkViewer::NameButton(GameObject& go, const std::string& id, ParkView& view) {
  for (size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i].second.get() == &go) {
      // Both lists have to change together, or a tap by the new id would find no object.
      buttons_[i].first = id;
      view.hud["buttons"][i]["id"] = id;
      return;
    }
  AddButton(go, id, view);
}

GameObject* ParkViewer::Button(std::string_view id) const {
  for (const auto& [name, object] : buttons_)
    if (name == id) return object.get();
  return nullptr;
}

}  // namespace fg
