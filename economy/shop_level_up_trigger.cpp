/*
 * Turns the player's money into building levels by way of two running totals. FlyPriceMoney takes
 * a portion from the player and books it in payedPrice at once; PayMonney books it in payedMoney
 * when it lands, so the gap between the two is money in flight. When the landed total reaches
 * Price, TriggerObject levels the building up and starts both totals again at 0. No portion is
 * taken until data is set, which Start does from the building's tuning row.
 */
#include "economy/shop_level_up_trigger.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "economy/game_building.h"
#include "economy/money_fly_to_target_trigger.h"
#include "framework/math/rotation_helper.h"
#include "hud_audio/gold_point_ui.h"
#include "persistence/game_data_config.h"
#include "persistence/player_data.h"
#include "persistence/shop_game_data.h"
#include "runtime/core/log.h"
#include "runtime/physics/collider.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/runtime.h"
#include "runtime/tween/tween.h"
#include "runtime/ui/text_label.h"

namespace fg {

namespace {

// Start delay of the money flights to the pad.
constexpr float kFlyDelay = 0.0001f;

}  // namespace

const std::vector<float>& shopLevelUPTrigger::levelRates() {
  static const std::vector<float> rates = [] {
    std::vector<float> r{1.0f};
    while (static_cast<int32_t>(r.size()) < kRateCount) r.push_back(r.back() * kRateGrowth);
    return r;
  }();
  return rates;
}

float shopLevelUPTrigger::GetlevelRate(int32_t level) {
  if (level < 2) return 1.0f;
  const std::vector<float>& rates = levelRates();
  // Level 3 reads entry 2, about 1.69, so a base price of 100 becomes 169; from level 10 on the
  // index stays at 9.
  return rates[static_cast<size_t>(std::min(level - 1, kRateCount - 1))];
}

int32_t shopLevelUPTrigger::PriceFor(int32_t level, int32_t levelUPPrice) {
  const float price = GetlevelRate(level) * static_cast<float>(levelUPPrice);
  // nearbyint rounds halves to even in the default rounding mode.
  return static_cast<int32_t>(std::nearbyint(price));
}

void shopLevelUPTrigger::Start() {
  Transform* t = transform();
  RotationHelper::LerpRotateYTo(t, t->position() + Vector3(-1.0f, 0.0f, 0.0f), 1.0f);
  if (!shop) shop = GetComponentInParent<GameBuilding>();
  GameBuilding* building = shop.get();
  if (!building) {
    Log::Warning("level-up pad " + gameObject()->name() + ": no building among its parents");
    Destroy(this);
    return;
  }
  // Checked before the tuning lookup, so a building at its top level shows "Max" even when it has
  // no row.
  if (building->IsLevelMaxed()) {
    ShowMax();
    return;
  }
  if (GameDataConfig* config = GameDataConfig::instance.get())
    if (auto row = config->shopDataDic.find(building->bType); row != config->shopDataDic.end())
      data = row->second;
  if (!data) {
    Log::Warning("level-up pad of " + building->gameObject()->name() + " (" +
                 ToString(building->bType) + "): no tuning row, the pad is off");
    if (Collider* c = GetComponent<Collider>()) c->set_enabled(false);
    return;
  }
  if (TextLabel* caption = destText.get()) caption->set_text(kCaption);
  // Priced with or without a label: a pad without one still takes money.
  Price = PriceFor(building->level(), data->levelUPPrice);
  ShowRemaining();
}

void shopLevelUPTrigger::Update() {
  const float dt = Time::deltaTime();
  levelUPCD.Update(dt);
  moneyFlyCD.Update(dt);
}

void shopLevelUPTrigger::FlyPriceMoney() {
  if (maxed || !data || !levelUPCD.IsColdDown() || !moneyFlyCD.IsColdDown()) return;
  // Counts money taken, not landed: with a price of 100, 90 taken and 60 landed, only 10 more is
  // asked for.
  const int32_t remaining = Price - payedPrice;
  if (remaining <= 0) return;
  PlayerData* player = PlayerData::instance.get();
  if (!player) return;
  // The share is cut to a whole number: a price of 100 is paid as six portions of 15 and a last
  // one of 10.
  int32_t portion =
      std::min(remaining, static_cast<int32_t>(static_cast<float>(Price) * kPortionRate));
  // Prices below 7 give a share of 0, which would never pay off; they go in steps of 1.
  if (portion <= 1) portion = 1;
  // Comes after the raise to 1, so an empty purse brings the portion back to 0 and the step ends
  // below.
  if (portion > player->GoldPoint) portion = player->GoldPoint;
  if (portion <= 0) return;
  player->PayGold(-portion);
  payedPrice += portion;
  moneyFlyCD.IntoCoolDown(0.0f);
  GameObject* target = moneyFlyPos ? moneyFlyPos.get() : gameObject();
  // A started flight carries the portion; if none starts, control falls through to the direct
  // landing, so money already taken is still credited.
  if (GoldPointUI* hud = GoldPointUI::instance.get())
    if (MoneyFlyToTargetTrigger::StartFlyToUnlockTrigger(hud->moneyImage.get(), target, portion,
                                                         kFlyDelay))
      return;
  // Without a HUD there is nothing to fly from: the portion lands at once.
  PayMonney(portion);
}

void shopLevelUPTrigger::PayMonney(int32_t money) {
  if (maxed) return;
  payedMoney += money;
  // Portions are capped by what is still due, so the landed total meets the price only once the
  // last one is in.
  if (Price - payedMoney <= 0)
    TriggerObject();
  else
    ShowRemaining();
}

void shopLevelUPTrigger::TriggerObject() {
  GameBuilding* building = shop.get();
  if (!building || maxed) return;
  // Must come first: the top-level check and the next price both read the new level.
  building->LevelUP();
  if (building->IsLevelMaxed()) {
    ShowMax();
    return;
  }
  payedPrice = payedMoney = 0;
  Price = data ? PriceFor(building->level(), data->levelUPPrice) : Price;
  ShowRemaining();
  levelUPCD.IntoCoolDown(0.0f);
  if (TextLabel* label = priceText.get())
    Tween::ShakeScale(label->transform(), 0.5f, 0.8f, 10, 90.0f, true);
}

void shopLevelUPTrigger::ShowMax() {
  // The flag stops both taking and landing by itself, so a pad without a collider is closed too.
  maxed = true;
  if (TextLabel* label = priceText.get()) label->set_text(kMaxText);
  if (Collider* c = GetComponent<Collider>()) c->set_enabled(false);
}

void shopLevelUPTrigger::ShowRemaining() {
  if (TextLabel* label = priceText.get()) label->set_text(std::to_string(Price - payedMoney));
}

void shopLevelUPTrigger::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, shop);
  FG_FIELD(v, destText);
  FG_FIELD(v, priceText);
  FG_FIELD(v, Price);
  FG_FIELD(v, payedPrice);
  FG_FIELD(v, payedMoney);
  FG_FIELD(v, moneyFlyPos);
}

void LevelUpPadSwitch::Set(Component& building, bool visActive) {
  // The search runs once even if it finds nothing, so a pad added to the building later is not
  // picked up.
  if (!lookedUp) {
    lookedUp = true;
    pad = building.GetComponentInChildren<shopLevelUPTrigger>(true);
    if (LevelUPNPC* marker = building.GetComponentInChildren<LevelUPNPC>(true))
      figure = marker->gameObject();
  }
  shopLevelUPTrigger* p = pad.get();
  // The pad's own flag decides for both objects; a repeated call with the same state ends here and
  // does not restart the shake.
  if (!p || p->gameObject()->activeFlag() == visActive) return;
  p->gameObject()->SetActive(visActive);
  if (figure) figure->SetActive(visActive);
  if (!visActive) return;
  Tween::ShakeScale(p->transform(), 0.9f, 5.0f, 10, 90.0f, true);
  if (figure) Tween::ShakeScale(figure->transform(), 0.9f, 5.0f, 10, 90.0f, true);
}

}  // namespace fg
