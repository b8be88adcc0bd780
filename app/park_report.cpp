/*
 * Copies the state of the running park into plain values, then writes these as text or JSON. Read
 * does all the access to the game's objects, through their global instances; Text and Json work
 * from the stored fields alone, so they give the same figures however the park moves on. Missing
 * things travel as marks: -1 for a lost queue or a shop without riders, "-" for no price, an empty
 * kind for no prize-wheel offer. Both writers have to translate every such mark, so a new one
 * needs a case in each.
 */
#include "app/park_report.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "fairground.h"

namespace fg::app {
namespace {

// printf into a string.
[[gnu::format(printf, 2, 3)]] void Appendf(std::string* out, const char* format, ...) {
  // One call adds at most 1023 characters. vsnprintf returns the length the whole text would have
  // had, so the count is capped to what the buffer really holds; a negative result, an error, adds
  // nothing.
  char buf[1024];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  if (n > 0) out->append(buf, std::min(static_cast<size_t>(n), sizeof buf - 1));
}

// The price of the building's next level-up, "Max" at its top level, "-" without one.
std::string NextPrice(GameBuilding& building) {
  // Tested first, so the ticket booth shows "-" whatever its level.
  if (building.bType == buildingType::ticket) return "-";
  if (building.IsLevelMaxed()) return "Max";
  GameDataConfig* config = GameDataConfig::instance.get();
  if (!config) return "-";
  auto row = config->shopDataDic.find(building.bType);
  if (row == config->shopDataDic.end()) return "-";
  // PriceJson turns this text back into a number, so it has to stay plain digits, without
  // separators or a currency sign.
  return std::to_string(shopLevelUPTrigger::PriceFor(building.level(), row->second->levelUPPrice));
}

// A ride's riders, -1 for any other shop.
int32_t Riders(const ShopBuilding& shop) {
  // The ride is recognised by the component below it, not by the shop's type.
  if (auto* carousel = shop.GetComponentInChildren<MumaPlay>(true)) return carousel->Riders();
  if (auto* wheel = shop.GetComponentInChildren<motianlunPlay>(true)) return wheel->Riders();
  return -1;
}

// The open prize-wheel offer: its stand, and the multiplier once the wheel has stopped.
ParkReport::PrizeWheel Offer(const BuildingManager& registry) {
  ParkReport::PrizeWheel offer;
  const ShopBuilding* shop = registry.multGameShop.get();
  // The returned offer still has an empty kind, which Text and Json read as no offer.
  if (!shop || !shop->IsStartMultGoldGame()) return offer;
  offer.kind = ToString(shop->bType);
  offer.name = DisplayName(shop->bType);
  const GameObject* wheelObject = shop->goldTR ? shop->goldTR->multGameWheel.get() : nullptr;
  const zhuanpanGame* wheel = wheelObject ? wheelObject->GetComponent<zhuanpanGame>() : nullptr;
  offer.state = "waiting for the player";
  // The multiplier is tested before the state, so a wheel that has one counts as stopped whatever
  // its state says. "waiting for the player" is left standing only when no wheel component was
  // found.
  if (wheel && wheel->multiplier() > 0) {
    offer.multiplier = wheel->multiplier();
    offer.state = "stopped on x" + std::to_string(wheel->multiplier());
  } else if (wheel && wheel->gameState() == zhuanpanGameState::waitMoveEnd) {
    offer.state = "spinning";
  } else if (wheel) {
    offer.state = "waiting for its button";
  }
  return offer;
}

// Flattens one shop into values. The ticket booth keeps stock and capacity at 0 with `stocked`
// false, so that the writers can tell "no goods" from "sold out".
ParkReport::Building BuildingOf(ShopBuilding& shop) {
  ParkReport::Building b;
  b.kind = ToString(shop.bType);
  b.name = DisplayName(shop.bType);
  b.level = shop.level();
  b.next = NextPrice(shop);
  b.stocked = shop.bType != buildingType::ticket;
  if (b.stocked) {
    b.stock = shop.itemCount();
    b.capacity = shop.getMaxCount();
  }
  // A lost queue keeps its place as -1, so the positions still match npcLineList.
  for (const Ref<NPCLine>& line : shop.npcLineList) b.queues.push_back(line ? line->GetNPCLineCount() : -1);
  // Without a gold trigger both figures stay 0.
  if (const GoldTrigger* gold = shop.goldTR.get()) {
    b.gold = gold->gold;
    b.goldPieces = gold->getGoldStackNum();
  }
  b.riders = Riders(shop);
  return b;
}

// "5,5", "-" for a queue that is gone, "none" without queues.
std::string QueueText(const std::vector<int32_t>& queues) {
  // Queues of 5, -1 and 2 give "5,-,2".
  std::string out;
  for (int32_t q : queues) out += (out.empty() ? "" : ",") + (q < 0 ? std::string("-") : std::to_string(q));
  return out.empty() ? "none" : out;
}

// A price as a number, "Max" as it stands, none as null.
nlohmann::ordered_json PriceJson(const std::string& next) {
  // std::stoll throws on text that is not a number, so both words NextPrice can return are handled
  // before it.
  if (next == "-") return nullptr;
  if (next == "Max") return next;
  return std::stoll(next);
}

}  // namespace

// Returns nothing only when there is no grid map. Other missing parts leave their fields at the
// defaults, so a half-built scene still gives a report.
std::optional<ParkReport> ParkReport::Read() {
  GridMapManager* map = GridMapManager::instance.get();
  if (!map) return std::nullopt;
  ParkReport park;
  GameObject* level = RandomLevelCreator::createdLevel.get();
  auto* reader = level ? level->GetComponent<GridLevelCreator>() : nullptr;
  park.level = RandomLevelCreator::CurrentLevelNum();
  park.image = reader ? reader->textruePath : "?";
  const FileConfig* files = FileConfig::instance.get();
  park.images = files ? static_cast<int32_t>(files->level_file.size()) : 0;
  park.map = ParkTextMap(*map);
  if (const PlayerData* player = PlayerData::instance.get()) park.money = player->GoldPoint;
  BuildingManager* registry = BuildingManager::instance.get();
  // Leaves early with `registry` false. Money was read above and is kept, but buildings,
  // warehouse, wheel and visitor counts stay at their defaults.
  if (!registry) return park;
  park.registry = true;
  // The booth has its own field in the registry and is added first, so its line leads the list.
  if (registry->ticketShop) park.buildings.push_back(BuildingOf(*registry->ticketShop));
  for (const Ref<ShopBuilding>& shop : registry->shopList)
    if (shop) park.buildings.push_back(BuildingOf(*shop));
  // Adds up the counters of the same shops that got a building entry, the ticket booth included.
  int32_t served = 0;
  if (registry->ticketShop) served += registry->ticketShop->servedCount;
  for (const Ref<ShopBuilding>& shop : registry->shopList)
    if (shop) served += shop->servedCount;
  park.served = served;
  if (CangkuBuilding* house = registry->cangku.get()) {
    Warehouse w;
    w.kind = ToString(house->bType);
    w.name = DisplayName(house->bType);
    w.level = house->level();
    w.next = NextPrice(*house);
    for (ItemStockTrigger* box : house->gameObject()->GetComponentsInChildren<ItemStockTrigger>()) {
      // A box without a pile is still listed, as 0 of 0.
      const ItemLine* pile = box->items.get();
      w.boxes.push_back({ToString(box->type), DisplayName(box->type),
                         pile ? static_cast<int32_t>(pile->itemList.size()) : 0, pile ? pile->maxNum : 0});
    }
    park.warehouse = std::move(w);
  }
  park.wheel = Offer(*registry);
  // A visitor is any object that carries NpcAI; the comparison adds 0 or 1 to the count.
  Runtime::Current()->ForEachObject(
      [&](GameObject& go) { park.visitors += go.GetComponent<NpcAI>() != nullptr; });
  return park;
}

std::string ParkReport::Text() const {
  std::string out;
  Appendf(&out, "park: level %d (%s)\n", level, image.c_str());
  // Past the shipped images the levels reuse them in turn: say so, it is not a new park.
  if (images > 0 && level > images)
    Appendf(&out, "  (%d level images are shipped: level %d replays the image of level %d)\n", images,
            level, (level - 1) % images + 1);
  // Added directly because Appendf would cut a large map. The key follows at once, so the map's
  // last row must bring its own newline.
  out += map;
  out +=
      "key: S start, T ticket booth, C coffee, B balloon, R bear, W warehouse, M carousel,\n"
      "     F Ferris wheel, . road, f covered; # closed, $ unlock pad, @ worker\n";
  // Without the registry these lines are left out, since zeros would look like real figures.
  if (registry) {
    for (const Building& b : buildings) {
      const std::string stock = b.stocked ? std::to_string(b.stock) + "/" + std::to_string(b.capacity) : "-";
      const std::string riders = b.riders < 0 ? "" : "  riders " + std::to_string(b.riders);
      Appendf(&out, "%-14s level %d  next %-5s stock %-6s queues %-8s gold %d on %d pieces%s\n", b.name.c_str(),
              b.level, b.next.c_str(), stock.c_str(), QueueText(b.queues).c_str(), b.gold, b.goldPieces,
              riders.c_str());
    }
    if (warehouse) {
      std::string boxes;
      for (const Box& box : warehouse->boxes)
        boxes += (boxes.empty() ? "" : ", ") + box.name + " " + std::to_string(box.count) + "/" +
                 std::to_string(box.capacity);
      Appendf(&out, "%-14s level %d  next %-5s boxes %s\n", warehouse->name.c_str(), warehouse->level,
              warehouse->next.c_str(), boxes.empty() ? "none" : boxes.c_str());
    }
    if (wheel.kind.empty())
      Appendf(&out, "prize wheel: no offer\n");
    else
      Appendf(&out, "prize wheel: offered on the %s, %s\n", wheel.name.c_str(), wheel.state.c_str());
    Appendf(&out, "visitors in park: %d\n", visitors);
    Appendf(&out, "visitors served: %d\n", served);
  }
  // Stands outside the registry block because Read fetches the money before it looks for the
  // registry.
  if (money) Appendf(&out, "money: %d\n", *money);
  return out;
}

nlohmann::ordered_json ParkReport::Json() const {
  using Json = nlohmann::ordered_json;
  Json doc = {{"level", level}, {"image", image}};
  // Levels count from 1, hence the shift before and after the remainder: with 10 images, level 10
  // gives 10, level 11 gives 1 and level 23 gives 3. With no known images the level stands for
  // itself.
  doc["image_of_level"] = images > 0 ? (level - 1) % images + 1 : level;
  Json rows = Json::array();
  // Splits the map into rows. A last row without a newline is kept, as find's npos is capped to
  // the map's size, and a closing newline adds no empty row. For "ab\ncd" the rows start at 0 and
  // 3, then `at` is 6 and the loop ends.
  for (size_t at = 0; at < map.size();) {
    const size_t nl = std::min(map.find('\n', at), map.size());
    rows.push_back(map.substr(at, nl - at));
    at = nl + 1;
  }
  doc["map"] = rows;
  Json list = Json::array();
  for (const Building& b : buildings) {
    Json q = Json::array();
    for (int32_t n : b.queues) q.push_back(n < 0 ? Json(nullptr) : Json(n));
    // Figures that do not apply are null, never 0 or -1, so a script can tell an empty stand from
    // one that has no stock.
    list.push_back({{"kind", b.kind},
                    {"name", b.name},
                    {"level", b.level},
                    {"next_price", PriceJson(b.next)},
                    {"stock", b.stocked ? Json(b.stock) : Json(nullptr)},
                    {"capacity", b.stocked ? Json(b.capacity) : Json(nullptr)},
                    {"queues", q},
                    {"gold", b.gold},
                    {"gold_pieces", b.goldPieces},
                    {"riders", b.riders < 0 ? Json(nullptr) : Json(b.riders)}});
  }
  doc["buildings"] = list;
  // Stays null when the park has no warehouse; the key is written either way.
  Json house = nullptr;
  if (warehouse) {
    Json boxes = Json::array();
    for (const Box& box : warehouse->boxes)
      boxes.push_back({{"kind", box.kind}, {"name", box.name}, {"count", box.count}, {"capacity", box.capacity}});
    house = {{"kind", warehouse->kind},
             {"name", warehouse->name},
             {"level", warehouse->level},
             {"next_price", PriceJson(warehouse->next)},
             {"boxes", boxes}};
  }
  doc["warehouse"] = house;
  doc["prize_wheel"] = wheel.kind.empty()
                           ? Json(nullptr)
                           : Json{{"kind", wheel.kind},
                                  {"name", wheel.name},
                                  {"state", wheel.state},
                                  {"multiplier", wheel.multiplier > 0 ? Json(wheel.multiplier) : Json(nullptr)}};
  // Without a registry both are written as 0, where Text leaves the lines out.
  doc["visitors_in_park"] = visitors;
  doc["visitors_served"] = served;
  doc["money"] = money ? Json(*money) : Json(nullptr);
  return doc;
}

}  // namespace fg::app
