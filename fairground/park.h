#pragma once
// One park, set up the one way the command's subcommands and the game server share: open a save
// (a file, or in memory), load the park scene with its level, step frames, drive it through the
// pointer and the overlay's buttons as a finger would (or let the autopilot's finger do it), read
// its state, hear when a level ends.
//
// The game keeps process-wide state (the current save store, the event bus, its singletons): one
// Park lives at a time, and only the thread that steps it touches it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/vector2.h"
#include "runtime/prefs/preference_store.h"
#include "runtime/resources/load_result.h"

namespace fg {

class Autopilot;
class Runtime;
class Selectable;
struct TuningFile;

struct ParkSetup {
  std::string scene = "SLGLoad";
  int32_t level = 0;  // 0: the saved level; else this level for this run only (not saved)
  std::optional<uint64_t> seed;  // none: the random source keeps its state
  int32_t buildThreads = 0;      // navigation-mesh build threads (0: the machine's)
  // Overrides the scene's tuning; `tuningFile` names it in errors.
  std::shared_ptr<const TuningFile> tuning;
  std::string tuningFile;
};

class Park {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  // The save at `path` (PreferenceStore::ResolvePath's option: empty is the default place),
  // made current; the reason when it cannot be used.
  static Result<std::unique_ptr<Park>> OpenSave(const std::string& path);
  // A save in memory holding `entries`, made current.
  static Result<std::unique_ptr<Park>> OpenInMemory(
      const std::vector<PreferenceStore::Entry>& entries);
  // Tears the scene down, clears the event bus and puts back the save store that was current.
  ~Park();
  Park(const Park&) = delete;
  Park& operator=(const Park&) = delete;

  PreferenceStore& save() { return *save_; }
  // The first write the save refused (empty while every write was kept).
  const std::string& saveError() const { return save_->writeError(); }

  // Loads the scene (once); the reason when it cannot be played.
  Result<void> Load(const ParkSetup& setup);
  Runtime& runtime() { return *runtime_; }
  bool loaded() const { return runtime_ != nullptr; }

  // One frame of 1/60 s: the run's level when a scene has just become active, the lift of a
  // tap's finger, the autopilot's finger when it plays, `beforeStep` (a recorder), the step.
  void Step(const std::function<void()>& beforeStep = {});
  // Frames stepped through Step.
  int64_t frames() const { return frames_; }
  // The scene became active in the last frame (its first frame builds its level).
  bool sceneEntered() const { return entered_; }

  // --- input: the pointer every finger goes through ---
  void PointerDown(Vector2 screen);
  void PointerMove(Vector2 screen);
  void PointerUp(Vector2 screen);
  bool pointerHeld() const;
  // Taps a button as a finger does: down over the middle of its hit area now, up before the
  // next frame. False (nothing pressed) when it shows nowhere on the screen or is not
  // interactable, or a finger is down or was lifted this frame.
  bool Tap(Selectable& button);

  // The autopilot plays from the next frame on; turning it off lifts its finger.
  void set_autopilot(bool on);
  bool autopilot() const { return autopilot_ != nullptr; }
  Autopilot* autopilotPlayer() { return autopilot_.get(); }

  // Called with the level's number when a level ends (the next-level screen is asked for).
  void OnLevelEnd(std::function<void(int32_t level)> listener);
  // The level being played.
  int32_t level() const;
  // The player's money (0 before the park is loaded).
  int32_t money() const;
  // The overlay's buttons a finger can tap now (interactable, their middle on the screen), in
  // creation order: what Tap takes.
  std::vector<Selectable*> buttonsShown() const;
  // The level's park stands: its map is made (the level builder makes it on the scene's first
  // frames, and again after each level's end).
  bool built() const;

 private:
  explicit Park(std::unique_ptr<PreferenceStore> save);

  std::unique_ptr<PreferenceStore> save_;
  PreferenceStore* previous_ = nullptr;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<Autopilot> autopilot_;
  ParkSetup setup_;
  std::string scene_;  // the active scene's name after the last frame
  bool entered_ = true;
  bool tapLift_ = false;  // a tap's finger is still down: lift it before the next frame
  int64_t frames_ = 0;
  std::vector<std::function<void(int32_t)>> levelEnd_;
  bool listening_ = false;
};

}  // namespace fg
