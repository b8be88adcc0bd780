#pragma once
// The autopilot: plays whole levels as a person would with one finger. It reads only what a
// player sees (the HUD money, the count bubbles over the stands, the price labels of the pads,
// what lies and stands where, the buttons on the screen) and acts only through the pointer:
// drag to walk, lift to stand, tap an overlay button. It never steps time itself: its caller
// steps the runtime and calls BeforeFrame before each step, so a run is as deterministic as
// the park under a fixed seed.
//
// Whenever it has nothing in hand it takes the first of these rules that applies:
//  1. The next-level button shows: wait until it can be pressed, tap it.
//  2. A stand's gold stack offers the prize wheel: step onto the stack, tap the wheel's button,
//     step off while it turns and pays out.
//  3. The start money lies on the ground: walk over it.
//  4. An unlock pad asks no more than the money he has: stand on it until its cell opens (the
//     cheapest first).
//  5. A level-up pad asks no more than the money beyond the cheapest unlock pad still shown:
//     stand on it for one level (the cheapest first), then step back along the way he came.
//     So levelling waits until the park is open;
//     and it stops after 5 level-ups in a level, so that a rich purse does not keep him from
//     ending it (some pads never say "Max").
//  6. No cell is left to open: collect every gold stack once (stacks do not outlive the level),
//     gather all the garbage, unload it at the station; the last piece ends the level. A level
//     without garbage cannot end: that is said once, a second into it, and play goes on by
//     the rules below.
//  7. A gold stack holds 10 pieces or more: collect the richest (the first stand on a tie).
//  8. A stand's bubble shows it at most half full and the warehouse has a box of its goods:
//     fetch what it lacks (or what his arms hold), drop it at the stand (the emptiest first;
//     on a tie the one restocked longest ago).
//  9. A gold stack holds money: collect the richest.
// 10. Otherwise stand still for a second.
// A task that fails (no route, no progress within its time) is not taken again for 10 s.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "autopilot/finger.h"
#include "autopilot/player_sight.h"
#include "autopilot/play_tally.h"
#include "autopilot/route_planner.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector3.h"

namespace fg {

class GameObject;
class Runtime;
class Selectable;
class Transform;

class Autopilot {
 public:
  static constexpr int32_t kRetryFrames = 600;
  // A stack this rich is worth a walk before restocking.
  static constexpr int32_t kRichStack = 10;
  static constexpr int32_t kLevelUpsPerLevel = 5;

  explicit Autopilot(Runtime& runtime);

  // Sets the finger for the coming frame. Call once before each Runtime::Step.
  void BeforeFrame();

  // What it is doing now ("restock coffee"); empty before the first frame.
  const std::string& task() const { return task_; }
  // Taps of the next-level button so far.
  int32_t nextLevelTaps() const { return nextLevelTaps_; }

 private:
  // One step of a task. A walk goes to `goal` (taken when the step starts) until within
  // `reach` or `until` holds; a wait stands, finger lifted, until `until` holds; a tap presses
  // `button`; a gather walks into every piece of garbage lying about until all are in the bag.
  // A step out of frames fails its task, unless it is `optional`; a walk has its frames on top
  // of the time its route takes at walking pace.
  struct Step {
    enum class Kind { walk, wait, tap, gather };
    Kind kind = Kind::wait;
    std::function<std::optional<Vector3>()> goal;
    float reach = 1.5f;
    float along = 0.0f;  // more than 0: the walk ends this far along its route
    std::function<bool()> until;
    std::function<Selectable*()> button;
    int32_t frames = 600;
    bool optional = false;
    std::function<void()> onDone;  // run when the step is done (not when it fails)
    // While it runs.
    bool started = false;
    int32_t elapsed = 0;
    int32_t phase = 0;
    PointerWalk walk;
    Ref<GameObject> target;
  };
  enum class Outcome { running, done, failed };

  // The first rule that applies, as a task of steps; false when nothing is to be done.
  bool Choose();
  void Begin(std::string name, std::deque<Step> steps);
  Outcome Drive(Step& step);
  Outcome DriveGather(Step& step);
  bool Blocked(const std::string& name) const;
  // A route from where the worker stands.
  std::vector<Vector3> PlanRoute(Vector3 goal) { return routes_.Plan(eyes_.WorkerPosition(), goal); }

  // Task builders for the rules above (false when the rule does not apply now).
  bool PressNextLevel();
  bool PlayPrizeWheel();
  bool CollectStartMoney();
  bool OpenCheapestPad();
  bool Restock();
  bool LevelUpCheapest();
  bool EndLevel();
  // The richest stack if it holds at least `pieces`.
  bool CollectRichestGold(int32_t pieces);

  static Step Walk(std::function<std::optional<Vector3>()> goal, float reach,
                   std::function<bool()> until = {}, float seconds = 30.0f);
  static Step Wait(std::function<bool()> until, float seconds, bool optional = false);
  static Step Tap(std::function<Selectable*()> button);
  Step CollectGoldStep(GameObject* stack) const;

  Runtime& runtime_;
  PlayerSight eyes_;
  RoutePlanner routes_;
  Finger finger_;
  std::string task_;
  std::deque<Step> steps_;
  std::map<std::string, int64_t> retryAt_;  // failed task → the frame it may be tried again
  int64_t frame_ = 0;
  std::map<int32_t, int64_t> lastRestock_;  // stand kind → the frame of its last restock
  int32_t nextLevelTaps_ = 0;
  Ref<Transform> levelRoot_;  // the level being played, and its first frame
  int64_t levelFrame_ = 0;
  int32_t levelUps_ = 0;  // level-ups paid in this level
};

}  // namespace fg
