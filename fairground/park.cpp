/*
 * Owns one running game and feeds it frames and pointer input. Opening a save constructs the Park,
 * which makes that save current; Load then creates the runtime and the scene, and Step advances
 * it. Taps, pointer calls and the autopilot share the runtime's single pointer, so each has to
 * respect a finger that is already down. Flags carry work from one call to the next Step: entered_
 * for the level override, tapLift_ for the release of a tap.
 */
#include "fairground/park.h"

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "autopilot/autopilot.h"
#include "framework/events/event_dispacher.h"
#include "framework/events/game_event_str.h"
#include "framework/math/random_helper.h"
#include "game/components.h"
#include "game_floor/level_info_config.h"
#include "park_map/grid_map_manager.h"
#include "park_map/random_level_creator.h"
#include "persistence/game_data_config.h"
#include "persistence/player_data.h"
#include "runtime/input/input.h"
#include "runtime/navigation/navigation_system.h"
#include "runtime/resources/resources.h"
#include "runtime/scene/runtime.h"
#include "runtime/ui/screen.h"
#include "runtime/ui/selectable.h"
#include "tooling/tuning_file.h"

namespace fg {
namespace {

// The park's own failures: no content file to name.
LoadError Failed(std::string message) { return {"", "", std::move(message)}; }

}  // namespace

// save_ is declared before previous_, so it already holds the store when that store is made
// current.
Park::Park(std::unique_ptr<PreferenceStore> save)
    : save_(std::move(save)), previous_(PreferenceStore::SetCurrent(save_.get())) {}

// The order matters: the autopilot was built on the runtime and goes first, the scene goes while
// this park's save is still current, and the former store is put back before save_ is freed.
Park::~Park() {
  autopilot_.reset();
  runtime_.reset();
  EventDispacher::GetInstance().Clear();
  PreferenceStore::SetCurrent(previous_);
}

Result<std::unique_ptr<Park>> Park::OpenSave(const std::string& path) {
  const auto resolved = PreferenceStore::ResolvePath(path);
  auto store = resolved ? PreferenceStore::Open(*resolved) : resolved.error();
  if (!store) return Failed(store.error().message);
  return std::unique_ptr<Park>(new Park(std::move(*store)));
}

Result<std::unique_ptr<Park>> Park::OpenInMemory(
    const std::vector<PreferenceStore::Entry>& entries) {
  // The store becomes current only in the constructor, so a failed restore leaves the current one
  // in place.
  auto store = PreferenceStore::OpenInMemory();
  if (!entries.empty())
    if (auto restored = store->ReplaceAll(entries); !restored)
      return Failed("the save's values cannot be restored: " + restored.error().message);
  return std::unique_ptr<Park>(new Park(std::move(store)));
}

Result<void> Park::Load(const ParkSetup& setup) {
  // runtime_ is set before the scene loads, so after a scene or tuning failure this Park refuses
  // another Load; after a missing content folder it accepts one.
  if (runtime_) return Failed("the park is loaded already");
  setup_ = setup;
  RegisterComponents();
  // Seeded before the scene loads, so that random draws made while loading follow the seed too.
  if (setup.seed) RandomHelper::SetSeed(*setup.seed);
  // Another content folder (a mod, a test) instead of the installed one.
  if (const char* content = std::getenv("FAIRGROUND_CONTENT"); content && *content)
    Resources::set_contentRoot(content);
  // With an error code the check does not throw; a path that cannot be examined counts as no
  // folder.
  std::error_code ec;
  if (!std::filesystem::is_directory(Resources::contentRoot(), ec))
    return Failed("no content folder at '" + Resources::contentRoot().string() +
                  "' (FAIRGROUND_CONTENT names another)");
  runtime_ = std::make_unique<Runtime>();
  runtime_->system<NavigationSystem>().set_buildThreads(setup.buildThreads);
  Resources::InstallSceneLoader(*runtime_);
  if (!runtime_->LoadSceneNow(setup.scene))
    return Failed(setup.scene == "SLGLoad" ? "the park scene could not be loaded"
                                           : "the scene '" + setup.scene + "' could not be loaded");
  // Applied after the scene load, because the tuning object to override comes with the scene.
  if (setup.tuning) {
    GameDataConfig* config = GameDataConfig::instance.get();
    if (!config) return Failed("the scene has no tuning to override");
    if (auto applied = setup.tuning->Apply(*config, setup.tuningFile); !applied) return applied;
  }
  scene_ = runtime_->activeSceneName();
  entered_ = true;
  return {};
}

void Park::Step(const std::function<void()>& beforeStep) {
  // entered_ was set by Load or by the previous Step, so the number is in place before the new
  // scene's first frame. Later frames leave it alone, which lets the level advance.
  if (entered_ && setup_.level > 0)
    if (LevelInfoConfig* config = LevelInfoConfig::instance.get())
      config->info.LevelNum = setup_.level;  // for this run only: not saved
  // Lifted before the autopilot and beforeStep run, so both find the finger up. A tap made between
  // two Steps is thus pressed and released ahead of the same runtime step.
  if (tapLift_) {
    Pointer& pointer = runtime_->system<Pointer>();
    pointer.Release(pointer.position());
    tapLift_ = false;
  }
  if (autopilot_) autopilot_->BeforeFrame();
  if (beforeStep) beforeStep();
  runtime_->Step(kFrame);
  ++frames_;
  // Compares names, so loading a scene with the same name again does not count as entering.
  entered_ = runtime_->activeSceneName() != scene_;
  if (entered_) scene_ = runtime_->activeSceneName();
}

// The pointer lives in the runtime, so this, PointerMove, PointerUp and Tap need a Load first;
// pointerHeld answers false without one.
void Park::PointerDown(Vector2 screen) {
  Pointer& pointer = runtime_->system<Pointer>();
  pointer.MoveTo(screen);
  pointer.Press(screen);
}

void Park::PointerMove(Vector2 screen) { runtime_->system<Pointer>().MoveTo(screen); }

void Park::PointerUp(Vector2 screen) {
  Pointer& pointer = runtime_->system<Pointer>();
  pointer.MoveTo(screen);
  pointer.Release(screen);
}

bool Park::pointerHeld() const { return runtime_ && runtime_->system<Pointer>().held(); }

bool Park::Tap(Selectable& button) {
  Pointer& pointer = runtime_->system<Pointer>();
  Rect rect;
  // ScreenRect comes last because it fills the rect whose centre is pressed below.
  if (pointer.held() || pointer.releasedThisFrame() || tapLift_ || !button.IsInteractable() ||
      !button.ScreenRect(rect))
    return false;
  PointerDown(rect.center());
  tapLift_ = true;
  return true;
}

void Park::set_autopilot(bool on) {
  // Asking for the current state changes nothing, so a playing autopilot is not replaced by a
  // fresh one.
  if (on == autopilot()) return;
  if (on) {
    autopilot_ = std::make_unique<Autopilot>(*runtime_);
    return;
  }
  autopilot_.reset();
  Pointer& pointer = runtime_->system<Pointer>();
  // The pointer is shared, so any finger still down is lifted here, whoever pressed it.
  if (pointer.held()) pointer.Release(pointer.position());
}

void Park::OnLevelEnd(std::function<void(int32_t level)> listener) {
  levelEnd_.push_back(std::move(listener));
  // One bus listener serves the whole list. It captures this, which holds because the destructor
  // clears the bus.
  if (listening_) return;
  listening_ = true;
  GameEvent::addListener(GameEventStr::ShowNextUI, [this] {
    const int32_t number = level();
    // The list is walked in place, so a listener must not call OnLevelEnd from inside its own
    // call.
    for (const auto& heard : levelEnd_) heard(number);
  });
}

int32_t Park::level() const { return RandomLevelCreator::CurrentLevelNum(); }

int32_t Park::money() const {
  const PlayerData* data = PlayerData::instance.get();
  return data ? data->GoldPoint : 0;
}

std::vector<Selectable*> Park::buttonsShown() const {
  std::vector<Selectable*> shown;
  if (!runtime_) return shown;
  const Rect screen(0.0f, 0.0f, Screen::width, Screen::height);
  for (Selectable* button : runtime_->FindObjectsOfType<Selectable>()) {
    Rect rect;
    // Only the centre counts: a button partly off the screen is listed while its middle is on it.
    if (button->IsInteractable() && button->ScreenRect(rect) && screen.Contains(rect.center()))
      shown.push_back(button);
  }
  return shown;
}

bool Park::built() const { return GridMapManager::instance.get() != nullptr; }

}  // namespace fg
