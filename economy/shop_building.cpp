/*
 * Runs a shop from setup to sale. Start finds the tuning row, creates the gold stack and builds a
 * queue on each valid anchor. Update then polls the queues, and a visitor who is due goes to
 * SellItem, which lowers the stock, launches the money piece and, at goods stands, an item, and
 * moves him on. Stock returns through the drop pad, which takes goods from the player's line and
 * launches them, and AddItem books each arrival. The stock lives in the save record and is saved
 * on each write, so code that changes it calls flushCount afterwards to bring the display up to
 * date.
 */
#include "economy/shop_building.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "economy/arc_flights.h"
#include "economy/building_manager.h"
#include "economy/economy_contacts.h"
#include "economy/gold_trigger.h"
#include "economy/shop_count_ui.h"
#include "framework/delay/auto_un_active.h"
#include "framework/helpers/compment_helper.h"
#include "framework/math/random_helper.h"
#include "framework/templates/template_path_config.h"
#include "game_floor/level_info_config.h"
#include "game_floor/lock_ui_to_target.h"
#include "game_floor/sound_config.h"
#include "persistence/building_save_data.h"
#include "persistence/game_data_config.h"
#include "persistence/shop_game_data.h"
#include "player/check_control_unlock.h"
#include "player/item_group.h"
#include "player/item_line.h"
#include "player/player_worker.h"
#include "runtime/core/log.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/runtime.h"
#include "runtime/tween/tween.h"
#include "runtime/ui/image.h"
#include "runtime/ui/text_label.h"
#include "visitors/agent_move.h"
#include "visitors/npc_ai.h"
#include "visitors/npc_line.h"

namespace fg {

namespace {

// A wrapper placed where the template's child "root" is, holding the template: the bubble and
// the marker are positioned by their root point.
GameObject* WrapAtRoot(GameObject* loaded, const std::string& name) {
  GameObject* wrapper = GameObject::Create(name);
  Transform* root = loaded->transform()->Find("root");
  // The wrapper has to stand on the root point before the template is attached with its world
  // position kept. From then on, moving the wrapper moves that point: if root lies 0.5 above the
  // template's origin, a wrapper put at height 3 shows root at 3 and the origin at 2.5.
  wrapper->transform()->set_position(root ? root->position() : loaded->transform()->position());
  loaded->transform()->SetParent(wrapper->transform(), true);
  return wrapper;
}

// The top money piece of a pile, or the anchor itself when it is empty.
Transform* PileTop(GameObject* anchor) {
  Transform* t = anchor->transform();
  // Takes the last child as the top, so it relies on pieces being attached in stacking order.
  return t->childCount() > 0 ? t->GetChild(t->childCount() - 1) : t;
}

}  // namespace

// --- properties ------------------------------------------------------------------------------

void ShopBuilding::set_IsStartMultGoldGame(bool value) {
  _IsStartMultGoldGame = value;
  // Setting true again while a marker exists only moves it to the current top of the pile; no
  // second marker is made.
  if (value) {
    if (emojiRoot)
      flushEmojiPos();
    else
      ShowEmoji();
  } else {
    ClearEmoji();
  }
}

int32_t ShopBuilding::itemCount() {
  if (bType == buildingType::ticket) return 0;
  const auto& save = saveData();
  // A shop without a save record reads as out of stock, and writes to it are dropped by the
  // setter.
  return save ? save->itemCount : 0;
}

void ShopBuilding::set_itemCount(int32_t value) {
  if (bType == buildingType::ticket) return;
  const auto& save = saveData();
  if (!save) return;
  save->itemCount = value < 0 ? 0 : value;
  save->SaveData();
}

int32_t ShopBuilding::getMaxCount() {
  if (!data) return 0;
  // In 64 bits: a saved level may be anything up to the 32-bit limit.
  const int64_t max = int64_t{data->itemCountMax} + int64_t{data->levelUPCount} * (level() - 1);
  // With itemCountMax 10 and levelUPCount 5, level 3 gives 10 + 5 × 2 = 20. The clamp comes before
  // the narrowing cast, so a huge sum becomes INT32_MAX and a negative one 0.
  return static_cast<int32_t>(std::clamp<int64_t>(max, 0, INT32_MAX));
}

void ShopBuilding::LevelUP() {
  if (IsLevelMaxed()) return;
  set_level(level() + 1);
  // For this kind the stored count is what is still free, and flushCount shows the maximum minus
  // it. If a level adds one place, 4 free of 6 becomes 5 free of 7, and the bubble still shows 2
  // taken.
  if (bType == buildingType::muma) set_itemCount(itemCount() + 1);
  flushCount();
  if (countText) Tween::ShakeScale(countText->transform(), 1.25f, 0.5f, 10, 90.0f, true);
  if (shopHouse) Tween::ShakeScale(shopHouse->transform(), 1.25f, 0.5f, 10, 90.0f, true);
}

bool ShopBuilding::IsLevelMaxed() {
  // Comes before the tuning check because LevelUP adds 1 to the level, which would overflow here
  // even for a shop with no cap.
  if (level() == INT32_MAX) return true;  // a saved level can go no higher
  // A MaxLevel of 0 means no cap, and so does a missing tuning row.
  if (!data || data->MaxLevel == 0) return false;
  return level() >= data->MaxLevel;
}

// --- stock and queues ------------------------------------------------------------------------

void ShopBuilding::AddItem(GameObject* item) {
  // A delivery restarts the impatience clock that Update advances while the stock is empty.
  itemWaitTime = 0.0f;
  set_itemCount(itemCount() + 1);
  if (item) {
    // Off the drop point at once, so it no longer counts as gathering there.
    item->transform()->SetParent(nullptr, true);
    Destroy(item);
  }
  flushCount();
  if (countText) Tween::ShakeScale(countText->transform(), 0.75f, 0.4f, 10, 90.0f, true);
}

void ShopBuilding::AddToLine(NpcAI* vNpc) {
  NPCLine* best = nullptr;
  for (const Ref<NPCLine>& line : npcLineList)
    if (line && (!best || line->GetNPCLineCount() < best->GetNPCLineCount())) best = line.get();
  if (best) best->AddToLine(vNpc);
}

int32_t ShopBuilding::GetLineMinNum() const {
  // Minus one marks that no queue has been seen yet, since 0 is a valid length and could not serve
  // as the marker.
  int32_t shortest = -1;
  for (const Ref<NPCLine>& line : npcLineList)
    if (line && (shortest < 0 || line->GetNPCLineCount() < shortest))
      shortest = line->GetNPCLineCount();
  return shortest < 0 ? 0 : shortest;
}

NPCLine* ShopBuilding::GetMaxMemberLine() const {
  NPCLine* best = nullptr;
  for (const Ref<NPCLine>& line : npcLineList)
    if (line && (!best || line->GetNPCLineCount() > best->GetNPCLineCount())) best = line.get();
  return best;
}

bool ShopBuilding::IsLineMax() const {
  if (IsPlayShop() && IsGoldMax()) return true;
  for (const Ref<NPCLine>& line : npcLineList)
    if (line && !line->IsLineMaxed()) return false;
  return true;
}

bool ShopBuilding::IsGoldMax() const {
  // A single pile with 24 pieces or fewer is enough for false; a pile is full from 25 on. Without
  // a valid anchor the result is true, so a ride lacking piles reports its queues as full through
  // IsLineMax.
  for (const Ref<GameObject>& anchor : goldPosOBJ)
    if (anchor && anchor->transform()->childCount() <= kPileMax) return false;
  return true;
}

bool ShopBuilding::IsCanAddMoneyGame() const {
  return IsGoodsStand() && goldTR && goldTR->gold > 0 && !IsGoldMax();
}

void ShopBuilding::flushCount() {
  if (countText && data) {
    const int32_t max = getMaxCount();
    int32_t n = itemCount();
    if (bType == buildingType::muma)
      n = max - itemCount();
    countText->set_text(std::to_string(n) + "/" + std::to_string(max));
    // The colour follows the stored stock, so a goods stand turns red exactly when nothing is left
    // to sell.
    if (!IsPlayShop()) countText->set_color(itemCount() <= 0 ? Color::red() : Color::white());
  }
  // Outside the bubble's condition, because the HUD panel has to be refreshed for shops without a
  // bubble too.
  if (ShopCountUI* panel = ShopCountUI::instance.get()) panel->FlushCount();
}

// --- selling ---------------------------------------------------------------------------------

void ShopBuilding::FlyMoney(GameObject* from) {
  if (goldPosOBJ.empty() || !goldTR) {
    if (!reportedNoAnchor)
      Log::Warning("shop " + gameObject()->name() +
                   ": no goldPosOBJ anchor, the sale's money is lost");
    reportedNoAnchor = true;
    return;
  }
  GameObject* anchor = goldPosOBJ[nextGoldPosIndex].get();
  // Sales take the piles in turn: three anchors are used as 0, 1, 2, 0. The index moves on before
  // the anchor is checked, so a null entry cannot hold up the sales after it.
  nextGoldPosIndex = (nextGoldPosIndex + 1) % static_cast<int32_t>(goldPosOBJ.size());
  if (!anchor) return;
  GameObject* piece = TemplatePathConfig::Create(kMoneyPath);
  if (!piece) return;
  if (Transform* root = LevelInfoConfig::levelRoot.get()) piece->transform()->SetParent(root, true);
  if (from) piece->transform()->set_position(from->transform()->position());
  auto* fly = piece->AddComponent<GoldFlyToMoneyStack>();
  fly->targetModel = anchor;
  fly->goldPos = anchor;
  // The price travels with the piece, and no gold is added to the stack in this method. goldStack
  // tells the flight which stack the money belongs to.
  fly->goldCount = itemPrice;
  fly->goldStack = goldTR;
}

void ShopBuilding::SellItem(NpcAI* sellNPC) {
  if (!sellNPC) return;
  ++servedCount;
  // The ticket booth keeps no stock. When two queues finish in one frame with one item left, the
  // first sale brings the count to 0 and the second skips this block but still runs the rest.
  if (bType != buildingType::ticket && itemCount() > 0) {
    set_itemCount(itemCount() - 1);
    flushCount();
  }
  SoundConfig::Play(SoundConfig::eat);
  GameObject* hand = sellNPC->hand ? sellNPC->hand.get() : sellNPC->gameObject();
  // Launched before the visitor is sent on, so the money starts from where he was served.
  FlyMoney(hand);
  if (IsGoodsStand()) FlyItem(sellNPC);
  sellNPC->MoveToNext();
  if (bType != buildingType::ticket) sellNPC->ShowEmoji(1);
}

void ShopBuilding::FlyItem(NpcAI* npc) {
  GameObject* item = ItemLine::CreateOneItem(bType);
  if (!item) return;
  auto* pad = GetComponentInChildren<ShopBuildingTrigger>(true);
  // The item starts from the drop pad's gathering point, or from the shop's own position when
  // there is no pad or the pad has no such point.
  if (pad && pad->shopAddItemPos)
    item->transform()->set_position(pad->shopAddItemPos->transform()->position());
  else
    item->transform()->set_position(transform()->position());
  auto* fly = item->AddComponent<ItemFlyToNPCAI>();
  fly->targetNPCHandPos = npc->hand ? npc->hand.get() : npc->gameObject();
  fly->type = bType;
  // Bears and coffee need their own pose in the visitor's hand; the other kinds keep the defaults
  // of the flight component.
  if (bType == buildingType::bear) {
    fly->offset = {0.29f, -1.99f, 0.21f};
    fly->localRotation = {0.0f, -110.0f, 0.0f};
  } else if (bType == buildingType::coffee) {
    fly->offset = {0.0f, -0.88f, 0.19f};
    fly->localRotation = {-20.0f, 0.0f, 0.0f};
  }
}

void ShopBuilding::CheckUpdateSellItem() {
  if (IsPlayShop()) return;
  // The booth needs its own branch: its itemCount is always 0, so the stock test below would never
  // let it sell.
  if (bType == buildingType::ticket) {
    for (const Ref<NPCLine>& line : npcLineList)
      if (line)
        if (GameObject* served = line->CheckUpdateNextSell())
          SellItem(served->GetComponent<NpcAI>());
    return;
  }
  // Refreshed before the stock test, so the ring is also kept up to date while the stand has
  // nothing to sell.
  UpdateLoadingRing();
  // Tested once for the frame: two queues finishing together with one item left both sell.
  if (itemCount() > 0) {
    for (const Ref<NPCLine>& line : npcLineList)
      if (line)
        if (GameObject* served = line->CheckUpdateNextSell())
          SellItem(served->GetComponent<NpcAI>());
  } else if (itemWaitTime > kImpatientAfter && emojiCoolTime.IsColdDown() && !npcLineList.empty()) {
    // One random queue reacts at a time, with the 5 second cooldown between reactions. This branch
    // is reached only without stock, so no visitor is served in the same frame.
    emojiCoolTime.ResetCoolTime(emojiCoolTime.mMax, 0.0f);
    CheckLine(npcLineList[RandomHelper::RandIndex(static_cast<int32_t>(npcLineList.size()))].get());
  }
}

void ShopBuilding::CheckLine(NPCLine* line) {
  // The visitor at the front never reacts, so a queue needs at least two members for anyone to be
  // picked.
  if (!line || line->GetNPCLineCount() < 2) return;
  const int32_t kind = itemWaitTime > kAngryAfter ? 2 : 3;
  const int32_t k = RandomHelper::RangeInt(1, 3);
  for (int32_t index : RandomHelper::RandIndexByNeedCount(line->GetNPCLineCount() - 1, k)) {
    // The draw covers the length minus one, and adding 1 skips the front: in a queue of four,
    // draws 0 to 2 become places 1 to 3.
    GameObject* visitor = line->npcLine[index + 1].get();
    if (!visitor) continue;
    NpcAI* npc = visitor->GetComponent<NpcAI>();
    AgentMove* walk = npc ? npc->agent.get() : nullptr;
    // Visitors still walking up stay silent; one without a movement agent counts as standing.
    if (npc && (!walk || walk->IsMoveEnd())) npc->ShowEmoji(kind);
  }
}

// --- count bubble, ring and marker -----------------------------------------------------------

void ShopBuilding::SetupCountBubble() {
  if (!countPos) return;
  GameObject* bubble = TemplatePathConfig::Create(kCountBubblePath);
  if (!bubble) return;
  GameObject* wrapper = WrapAtRoot(bubble, "countBubble");
  wrapper->transform()->SetParent(transform(), true);
  // Set after the parenting, and on the wrapper instead of the bubble, so that the template's root
  // point lands on countPos.
  wrapper->transform()->set_position(countPos->transform()->position());
  countText = bubble->GetComponentInChildren<TextLabel>(true);
  flushCount();
}

void ShopBuilding::SetupLoadingRing() {
  if (!loadingPos) return;
  GameObject* ring = TemplatePathConfig::Create(kRingPath);
  if (!ring) return;
  GameObject* canvas = GameObject::Find("Canvas");
  Transform* node = canvas ? canvas->transform()->Find("LoadingUI") : nullptr;
  // Prefers the LoadingUI node, falls back to the canvas itself, and leaves the ring without a new
  // parent when there is no canvas.
  if (node)
    ring->transform()->SetParent(node, false);
  else if (canvas)
    ring->transform()->SetParent(canvas->transform(), false);
  auto* lock = ring->AddComponent<LockUIToTarget>();
  lock->targetObject = loadingPos;
  if (ring->transform()->childCount() > 0)
    loadingIMG = ring->transform()->GetChild(0)->gameObject()->GetComponent<Image>();
}

void ShopBuilding::UpdateLoadingRing() {
  Image* img = loadingIMG.get();
  // The ring follows the first queue only; the timers of further queues are not shown.
  if (!img || npcLineList.empty() || !npcLineList[0]) return;
  GameObject* holder =
      img->transform()->parent() ? img->transform()->parent()->gameObject() : img->gameObject();
  const CoolTime& cd = npcLineList[0]->sellCD;
  // A rate of 0.25 fills the ring to 0.75. A rate of 0 gives a full 1, as does a timer without
  // length, which also avoids dividing by a zero maximum; the ring is hidden at that value.
  const float rest = cd.mMax > 0.0f ? 1.0f - cd.GetRate() : 1.0f;
  if (rest != 1.0f) {
    // The flag is tested first so that SetActive is called on a change and not on each frame.
    if (!holder->activeFlag()) holder->SetActive(true);
    img->set_fillAmount(rest);
  } else if (holder->activeFlag()) {
    holder->SetActive(false);
  }
}

void ShopBuilding::ShowEmoji() {
  // Removes the marker of an earlier call, so the shop holds one at most.
  ClearEmoji();
  GameObject* marker = TemplatePathConfig::Create(kMultMarkerPath);
  if (!marker) return;
  emojiRoot = WrapAtRoot(marker, "multMarker");
  emojiRoot->transform()->SetParent(transform(), true);
  // Needed last, because WrapAtRoot leaves the marker where the template was created.
  flushEmojiPos();
}

void ShopBuilding::ClearEmoji() {
  if (emojiRoot) Destroy(emojiRoot.get());
  // Cleared right away, so later checks of emojiRoot see no marker whenever the destruction itself
  // takes effect.
  emojiRoot.Reset();
}

void ShopBuilding::flushEmojiPos() {
  if (!emojiRoot || goldPosOBJ.empty() || !goldPosOBJ[0]) return;
  const Vector3 top = PileTop(goldPosOBJ[0].get())->position();
  // Two units above the top piece of the first pile, or above the anchor when that pile is empty.
  // The marker does not track the pile by itself, so this has to run again after the height
  // changes.
  emojiRoot->transform()->set_position(top + Vector3::up() * 2.0f);
}

void ShopBuilding::SetLevelUPTriggerVisible(bool visActive) { levelUpPad.Set(*this, visActive); }

// --- lifecycle -------------------------------------------------------------------------------

void ShopBuilding::Awake() {
  // A shop that was unlocked before shows no unlock effect.
  const auto& save = saveData();
  if (save && save->IsActive)
    if (auto* show = GetComponentInChildren<AutoUnActive>(true))
      show->gameObject()->SetActive(false);
}

void ShopBuilding::Start() {
  CompmentHelper::GetOrAddCompment<CheckControlUnlock>(gameObject());
  if (GameDataConfig* config = GameDataConfig::instance.get()) {
    // A kind without a row leaves data null: the capacity is then 0, and the queues and the gold
    // stack keep their own defaults.
    auto it = config->shopDataDic.find(bType);
    if (it != config->shopDataDic.end()) data = it->second;
  }
  const std::string who = "shop " + gameObject()->name() + " (" + ToString(bType) + ")";
  if (!data) Log::Warning(who + ": no tuning row, it has no capacity");
  if (itemPrice <= 0) {
    Log::Warning(who + ": itemPrice " + std::to_string(itemPrice) + " is not positive, using 1");
    itemPrice = 1;
  }

  BuildingManager* registry = BuildingManager::instance.get();
  if (registry) registry->AddShoopToManger(this);
  // Without a registry the level cannot be confirmed, so the pad is hidden in that case too.
  if (!registry || !registry->IsShopLevel2()) SetLevelUPTriggerVisible(false);

  if (goldPosOBJ.empty()) {
    Log::Warning(who + ": no goldPosOBJ anchor, it has no gold stack");
    reportedNoAnchor = true;
  } else if (GameObject* stack = TemplatePathConfig::Create(kGoldStackPath)) {
    stack->transform()->SetParent(transform(), true);
    if (goldPosOBJ[0]) stack->transform()->set_position(goldPosOBJ[0]->transform()->position());
    goldTR = CompmentHelper::GetOrAddCompment<GoldTrigger>(stack);
    goldTR->gold = 0;
    if (data && data->goldStackCount > 0)
      goldTR->oneStackPrice = data->goldStackCount;
    else if (data)
      Log::Warning(who + ": tuning goldStackCount " + std::to_string(data->goldStackCount) +
                   " is not positive, using " + std::to_string(goldTR->oneStackPrice));
    goldTR->shop = this;
    // Null anchors are copied as well, which keeps the stack's indices equal to those of
    // goldPosOBJ.
    for (const Ref<GameObject>& anchor : goldPosOBJ) goldTR->goldPos.push_back(anchor);
  }

  // Zero stands for no tuning row, and the queue loop below then leaves each line's own sellTime
  // alone. A row with a buyTime that is not positive takes the value from shopGameData instead.
  float sellTime = data ? data->buyTime : 0.0f;
  if (data && sellTime <= 0.0f) {
    sellTime = shopGameData().buyTime;
    Log::Warning(who + ": tuning buyTime " + std::to_string(data->buyTime) +
                 " is not positive, using " + std::to_string(sellTime));
  }
  if (data && IsGoodsStand() && data->itemCountMax <= 0)
    Log::Warning(who + ": tuning itemCountMax " + std::to_string(data->itemCountMax) +
                 " is not positive, no goods can be delivered");
  if (paiduiOBJ.empty() && !IsPlayShop())
    Log::Warning(who + ": no paiduiOBJ queue anchor, nobody can queue here");
  for (const Ref<GameObject>& anchor : paiduiOBJ) {
    // A null anchor yields no queue, so indices can differ between the two lists: anchors A, null,
    // B give queue 0 at A and queue 1 at B.
    if (!anchor) continue;
    auto* line = CompmentHelper::GetOrAddCompment<NPCLine>(anchor.get());
    npcLineList.push_back(line);
    if (sellTime > 0.0f) line->sellTime = sellTime;
    line->shop = this;
  }

  SetupCountBubble();
  SetupLoadingRing();
  // SetupCountBubble returns early when there is no countPos or template, so the count is
  // refreshed here for the HUD panel in any case.
  flushCount();
  if (shopHouse) Tween::ShakeScale(shopHouse->transform(), 1.25f, 0.5f, 10, 90.0f, true);
  if (ShopCountUI* panel = ShopCountUI::instance.get()) panel->ActiveUI(this);
}

void ShopBuilding::Update() {
  CheckUpdateSellItem();
  const float dt = Time::deltaTime();
  // Also grows at the ticket booth, whose count is always 0, but CheckUpdateSellItem returns there
  // before reading it.
  if (itemCount() <= 0) itemWaitTime += dt;
  emojiCoolTime.Update(dt);
}

void ShopBuilding::VisitFields(FieldVisitor& v) {
  GameBuilding::VisitFields(v);
  FG_FIELD(v, multGamePos);
  FG_FIELD(v, _IsStartMultGoldGame);
  FG_FIELD(v, shopHouse);
  FG_FIELD(v, goldPosOBJ);
  FG_FIELD(v, paiduiOBJ);
  FG_FIELD(v, npcLineList);
  FG_FIELD(v, itemPrice);
  FG_FIELD(v, sellTimeDelay);
  FG_FIELD(v, countPos);
  FG_FIELD(v, loadingPos);
  FG_FIELD(v, itemWaitTime);
  FG_FIELD(v, goldTR);
  FG_FIELD(v, servedCount);
  FG_FIELD(v, nextGoldPosIndex);
}

// --- the drop pad ----------------------------------------------------------------------------

void ShopBuildingTrigger::Awake() { RouteEconomyContacts(); }

void ShopBuildingTrigger::Start() {
  if (!building) building = GetComponentInParent<ShopBuilding>();
}

// TriggerObject only reads and restarts this cooldown, so the pace of deliveries depends on this
// step advancing it.
void ShopBuildingTrigger::FixedUpdate() { flycd.Update(Time::fixedStepTime()); }

void ShopBuildingTrigger::TriggerObject() {
  ShopBuilding* shop = building.get();
  playerWorker* worker = playerWorker::instance.get();
  if (!shop || !worker || !shopAddItemPos) return;
  // Goods that are gathering but not yet booked count towards the capacity: with room for 10, a
  // stock of 8 and 2 gathering, nothing more is taken. The sum is made in 64 bits because a saved
  // stock near the 32-bit limit would overflow.
  const int32_t gathering = shopAddItemPos->transform()->childCount();
  if (int64_t{shop->itemCount()} + gathering >= shop->getMaxCount() || !flycd.IsColdDown())
    return;
  ItemLine* carried = worker->GetItemLine(shop->bType);
  if (!carried || carried->itemList.empty()) return;

  // Restarted before the entry is examined, so a null entry or an empty bundle also uses up one
  // interval while it is being dropped.
  flycd.ResetCoolTime(flycd.mMax, 0.0f);
  GameObject* entry = carried->itemList.back().get();
  GameObject* item = entry;
  // A bundle gives up one item per call and stays on the player's line until it is empty. A bundle
  // of three therefore serves three calls, and the third also removes and destroys the bundle.
  if (ItemGroup* bundle = entry ? entry->GetComponent<ItemGroup>() : nullptr) {
    item = bundle->itemList.empty() ? nullptr : bundle->itemList.front().get();
    if (!bundle->itemList.empty()) bundle->itemList.erase(bundle->itemList.begin());
    if (bundle->itemList.empty()) {
      carried->itemList.pop_back();
      // Taken out first, so the destroyed bundle does not take the item with it.
      if (item) item->transform()->SetParent(shopAddItemPos->transform(), true);
      Destroy(entry);
    }
  } else {
    carried->itemList.pop_back();
  }
  if (!item) return;
  // Becoming a child of the drop point is what makes the item count as gathering on the next call.
  item->transform()->SetParent(shopAddItemPos->transform(), true);
  auto* fly = item->AddComponent<ItemFlyToShop>();
  // Without a count bubble the goods fly into the shop itself.
  fly->targetShopAddItemPos = shop->countText ? shop->countText->gameObject() : shop->gameObject();
}

void ShopBuildingTrigger::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, shopAddItemPos);
  FG_FIELD(v, building);
}

}  // namespace fg
