/*
 * Wires the buttons of the bag upgrade screen and fills its rows with fixed texts. Start adds the
 * listeners, draws the rows once and hides the screen; later each flushPlayerData event redraws
 * them. A click on an offer saves the player data and sends two refresh events, the first of which
 * comes back to this screen's own flushData. Closing blocks ShowUI until a delayed call lifts the
 * block.
 */
#include "garbage/gb_bag_level_up_ui.h"

#include "framework/delay/fuction_delay_run.h"
#include "framework/events/event_dispacher.h"
#include "framework/events/game_event_str.h"
#include "persistence/player_data.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/tween/tween.h"
#include "runtime/ui/button.h"
#include "runtime/ui/image.h"
#include "runtime/ui/text_label.h"

namespace fg {

void UnlockBtnGroup::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, selectImg);
  FG_FIELD(v, img);
  FG_FIELD(v, priceText);
  FG_FIELD(v, unlockBTN);
  FG_FIELD(v, upgradeBTN);
  FG_FIELD(v, clickBTN);
  FG_FIELD(v, maxText);
}

namespace {

void OnClick(const Ref<Button>& button, std::function<void()> call) {
  if (button) button->onClick.AddListener(std::move(call));
}

void Show(Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

}  // namespace

void GBBagLevelUPUI::Start() {
  instance = this;
  Ref<GBBagLevelUPUI> self(this);
  GameEvent::addListener(GameEventStr::flushPlayerData, [self] {
    if (self) self->flushData();
  });
  // Binds a handler and a row number into a listener without arguments, which does nothing once
  // the screen is gone.
  auto call = [self](void (GBBagLevelUPUI::*f)(size_t), size_t row) {
    return [self, f, row] {
      if (self) (self.get()->*f)(row);
    };
  };
  if (!bagList.empty()) {
    OnClick(bagList[0].upgradeBTN, call(&GBBagLevelUPUI::ClickUpGrade, 0));
    OnClick(bagList[0].clickBTN, call(&GBBagLevelUPUI::ClickSelect, 0));
  }
  if (bagList.size() > 1) {
    OnClick(bagList[1].upgradeBTN, call(&GBBagLevelUPUI::ClickUpGrade, 1));
    OnClick(bagList[1].unlockBTN, call(&GBBagLevelUPUI::ClickUpGrade, 1));
    OnClick(bagList[1].clickBTN, call(&GBBagLevelUPUI::ClickSelect, 1));
  }
  if (closeButton)
    if (auto* button = closeButton->GetComponent<Button>())
      button->onClick.AddListener([self] {
        if (self) self->closeUI();
      });
  flushData();
  HideUI();
}

void GBBagLevelUPUI::flushData() {
  static constexpr const char* kPrices[] = {"2000", "2800"};
  // There are two prices, so rows past the second are left as they are.
  for (size_t row = 0; row < bagList.size() && row < 2; ++row) {
    UnlockBtnGroup& g = bagList[row];
    if (g.maxText) g.maxText->set_text("x20");
    if (g.priceText) g.priceText->set_text(kPrices[row]);
    Show(g.selectImg.get(), row == 0);
    Show(g.unlockBTN.get(), false);
    Show(g.upgradeBTN.get(), true);
  }
}

void GBBagLevelUPUI::ShowUI() {
  // A request made during the block after closing is dropped, not queued: the caller has to ask
  // again once IsCanOpenUI is back to true.
  if (!gameObject()->activeFlag() && IsCanOpenUI) gameObject()->SetActive(true);
}

void GBBagLevelUPUI::HideUI() { gameObject()->SetActive(false); }

void GBBagLevelUPUI::closeUI() {
  HideUI();
  IsCanOpenUI = false;
  Transform* parent = transform()->parent();
  // The delayed call is hosted by the parent because HideUI has just deactivated this object; only
  // a screen without a parent hosts it itself.
  GameObject* host = parent ? parent->gameObject() : gameObject();
  Ref<GBBagLevelUPUI> self(this);
  FuctionDelayRun::DelayCall(host, kReopenDelay, [self] {
    if (self) self->IsCanOpenUI = true;
  });
}

void GBBagLevelUPUI::StoreAndFlush() {
  if (PlayerData* data = PlayerData::instance.get()) data->SaveAllData();
  // The save comes before the events, so listeners react after the data has been stored.
  GameEvent::send(GameEventStr::flushPlayerData);
  GameEvent::send(GameEventStr::flushVolData);
}

void GBBagLevelUPUI::ClickSelect(size_t row) {
  if (row < bagList.size() && bagList[row].img)
    Tween::ShakeScale(bagList[row].img->transform(), 0.8f, 0.5f, 10, 90.0f, true);
  StoreAndFlush();
}

void GBBagLevelUPUI::ClickUpGrade(size_t /*row*/) { StoreAndFlush(); }

void GBBagLevelUPUI::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, closeButton);
  FG_FIELD(v, bagList);
  FG_FIELD(v, IsCanOpenUI);
}

}  // namespace fg
