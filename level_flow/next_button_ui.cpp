/*
 * Runs the step from a finished level to the next one: show the button, wait, play the effect,
 * take the click, raise the number, restart. Events drive it: ShowNextUI brings the button up,
 * ReStartGame hides it and starts the count-down, and a click sends ReStartGame unless the grid
 * map has a nextLevelTrigger. The level number and the end and stopped flags live in the shared
 * LevelInfoConfig, and each use here copes with its absence.
 */
#include "level_flow/next_button_ui.h"

#include "framework/delay/auto_destroy.h"
#include "framework/delay/fuction_delay_run.h"
#include "framework/events/event_dispacher.h"
#include "framework/events/game_event_str.h"
#include "framework/templates/template_path_config.h"
#include "game_floor/level_info_config.h"
#include "level_flow/recount_ui.h"
#include "park_map/grid_map_manager.h"
#include "runtime/core/log.h"
#include "runtime/resources/fields.h"
#include "runtime/resources/instantiate.h"
#include "runtime/scene/game_object.h"
#include "runtime/ui/button.h"
#include "runtime/ui/image.h"

namespace fg {

void NextButtonUI::Start() {
  Ref<NextButtonUI> self(this);
  GameEvent::addListener(GameEventStr::ShowNextUI, [self] {
    if (self) self->ShowNextUI();
  });
  GameEvent::addListener(GameEventStr::ReStartGame, [self] {
    if (self) self->HideNextUI();
  });
  if (Button* button = GetComponent<Button>())
    button->onClick.AddListener([self] {
      if (self) self->ClickNextUI();
    });
  else
    Log::Warning("next-level button '" + gameObject()->name() +
                 "' has no Button: it cannot be pressed");
  EventDispacher::GetInstance().addListener(GameEventStr::ReStartGame, [self] {
    if (self) self->StartRecount();
  });
  // Called directly as well as on ReStartGame, so that the first level has its count-down too.
  // Hiding comes last, once the listener that can show the object again is in place.
  StartRecount();
  HideNextUI();
}

void NextButtonUI::StartRecount() {
  if (RecountTime <= 0.0f) return;
  GameObject* label = TemplatePathConfig::Create(recountUITemplate);
  if (!label) {
    Log::Warning("next-level button: count-down template '" + recountUITemplate + "' is missing");
  } else {
    Transform* parent = transform()->parent();
    label->transform()->SetParent(parent, false);
    label->transform()->set_localPosition(Vector3::zero());
    if (auto* recount = label->GetComponent<RecountUI>()) recount->recountTime = RecountTime;
  }
  // This does not depend on the label: with a missing template, play is still held back for
  // RecountTime seconds.
  if (LevelInfoConfig* config = LevelInfoConfig::instance.get()) {
    config->IsLevelPlayStoped = true;
    config->StartGamePlayWithDelay(RecountTime);
  }
}

void NextButtonUI::SetButtonEnabled(bool on) {
  if (Image* image = GetComponent<Image>()) image->set_enabled(on);
  if (Button* button = GetComponent<Button>()) button->set_enabled(on);
}

bool NextButtonUI::IsClickable() const {
  const Button* button = GetComponent<Button>();
  return gameObject()->activeInTree() && button && button->IsInteractable();
}

void NextButtonUI::ShowNextUI() {
  gameObject()->SetActive(true);
  if (LevelInfoConfig* config = LevelInfoConfig::instance.get()) config->info.IsLevelEnd = true;
  if (DelayActiveTime > 0.0f) {
    // Only the image and the button go off; the object itself stays active during the wait. A
    // DelayActiveTime of zero or less skips the wait and goes straight to ActiveButton.
    SetButtonEnabled(false);
    Ref<NextButtonUI> self(this);
    FuctionDelayRun::DelayCall(gameObject(), DelayActiveTime, [self] {
      if (self) self->ActiveButton();
    });
  } else {
    ActiveButton();
  }
}

void NextButtonUI::HideNextUI() { gameObject()->SetActive(false); }

void NextButtonUI::ActiveButton() {
  if (GameObject* effect = gameWinEffect.get()) {
    GameObject* copy = Instantiate(*effect);
    copy->AddComponent<AutoDestroy>();
    if (Transform* root = LevelInfoConfig::levelRoot.get())
      copy->transform()->SetParent(root, true);
    // Set after parenting, so that gameWinPosition is the final position whatever the root's own
    // transform.
    copy->transform()->set_position(gameWinPosition);
    copy->SetActive(true);
  }
  SetButtonEnabled(true);
  GameEvent::send(GameEventStr::NextButtonStartVisible);
}

void NextButtonUI::ClickNextUI() {
  HideNextUI();
  // The number goes up before ReStartGame is sent, so that the event's listeners find the new
  // level in the record.
  if (LevelInfoConfig* config = LevelInfoConfig::instance.get())
    config->info.LevelUP();
  else
    Log::Warning(
        "next-level button: no LevelInfoConfig in the scene: the level number is not raised");
  GridMapManager* map = GridMapManager::instance.get();
  if (!map || !map->nextLevelTrigger) GameEvent::send(GameEventStr::ReStartGame);
}

void NextButtonUI::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, gameWinEffect);
  FG_FIELD(v, gameWinPosition);
  FG_FIELD(v, DelayActiveTime);
  FG_FIELD(v, RecountTime);
  FG_FIELD(v, recountUITemplate);
}

}  // namespace fg
