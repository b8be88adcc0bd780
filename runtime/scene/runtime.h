#pragma once
// The runtime: owns the objects of the running scene and steps them.
//
// One frame, Step(seconds):
//   1. frame time = seconds × time scale.
//   2. Fixed steps that came due (one per 0.02 s of unscaled time, each 0.02 × time scale
//      long, at most kMaxFixedStepsPerFrame): pending Starts, every FixedUpdate, then each
//      system's FixedStep (the physics step and its contact callbacks).
//   3. Pending Starts, systems' BeforeUpdate (the crowd moves agents), every Update, every
//      LateUpdate, systems' AfterLateUpdate.
//   4. End of frame: deferred destruction, systems' EndOfFrame (navigation rebuilds), a slice
//      of the first background scene load or its activation (scene_load.h), the scene change
//      if one was asked for, then the object lists are compacted.
// Components are called in creation order, so a run is deterministic.
//
// The world lock. Every walk that calls game code holds it: each phase above (the Starts, the
// FixedUpdates, one system hook, the Updates, the LateUpdates, the end-of-frame destruction),
// and each call of lifecycle hooks outside the frame (Awake and OnEnable from AddComponent,
// SetActive, set_enabled, SetParent, an AwakeBatch, a destruction, contacts heard when a
// collider leaves the world). While it is held:
//   - DestroyNow marks the object or component at once (it is not called again, lookups
//     skip it, an object leaves its parent's child list) and queues the rest: its OnDisable and
//     OnDestroy run and it is freed when the outermost walk ends, before the next phase begins.
//     Outside every walk (tests, start-up code) it happens before DestroyNow returns.
//   - Objects and components may be created; they are first called after their Start.
//   - The object and call lists only grow; they are compacted at the end of the frame.
// So no walk ever meets a freed object, and a pointer that a callback was handed stays valid
// until its walk ends. A raw pointer kept past that must be a Ref.
//
// Destruction. Every path that frees a component (Destroy at the end of the frame,
// DestroyNow, a scene change, the runtime's own end) runs, for each component exactly
// once: OnDisable (if it had OnEnable without OnDisable since), then OnDestroy (if it had
// Awake). An object's tree is walked depth first (an object, then each child's subtree in
// child order), components in attach order; children that callbacks add to a dying object meanwhile join its
// destruction and are walked too. Freeing happens after every callback of the tree ran,
// children first. Systems hear of every removal through those OnDisable calls: a collider,
// agent or navigation source leaves its system in its OnDisable, so no system holds a freed
// component.
//
// A dying object keeps its place: SetParent on it is ignored, and an object put under a dying
// parent dies with it.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/scene/game_object.h"
#include "runtime/scene/scene_load.h"

namespace fg {

// A runtime-wide service (physics, navigation) that hooks into the frame.
class RuntimeSystem {
 public:
  virtual ~RuntimeSystem() = default;
  virtual void FixedStep(float /*dt*/) {}
  virtual void BeforeUpdate(float /*dt*/) {}
  virtual void AfterLateUpdate(float /*dt*/) {}
  virtual void EndOfFrame() {}
  // A component that hears contacts (Component::hearsContacts) joined the object.
  virtual void ContactHearerAdded(GameObject& /*object*/) {}
};

class Runtime {
 public:
  static constexpr float kFixedStepBase = 0.02f;
  // Fixed steps one frame may run; a longer backlog is dropped.
  static constexpr int32_t kMaxFixedStepsPerFrame = 8;

  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime that objects are created in: the one stepping, else the newest one alive
  // (destroying a runtime falls back to the newest of those left, in whatever order they go).
  static Runtime* Current() { return current_; }
  // True while a walk holds the world lock (see above).
  bool locked() const { return lock_depth_ > 0; }

  void Step(float seconds);

  float deltaTime() const { return in_fixed_step_ ? fixedStepTime() : delta_time_; }
  float unscaledFrameTime() const { return unscaled_delta_time_; }
  float fixedStepTime() const { return kFixedStepBase * time_scale_; }
  float timeScale() const { return time_scale_; }
  void set_timeScale(float scale) { time_scale_ = scale < 0.0f ? 0.0f : scale; }
  // Game time since start (scaled).
  double time() const { return time_; }
  int64_t frameCount() const { return frame_count_; }
  // Frames whose Update walk has ended: frameCount() − 1 during that walk, frameCount() after.
  int64_t framesUpdated() const { return frames_updated_; }
  int64_t fixedStepCount() const { return fixed_step_count_; }
  // Rises whenever a transform changes parent: mirrors of the hierarchy know when to look again.
  uint64_t reparentCount() const { return reparent_count_; }
  // Rises whenever an object's layer changes: what files objects by layer knows to look again.
  uint64_t layerChanges() const { return layer_changes_; }

  // Watches the frame's work from outside (tests): each transform write that changed a value
  // and each per-frame hook called. Empty callbacks cost one test each.
  struct WorkProbe {
    std::function<void(const Transform&)> transformWritten;
    std::function<void(const Component&)> hookCalled;
  };
  void set_workProbe(WorkProbe probe) { work_probe_ = std::move(probe); }
  int32_t maxFixedStepsPerFrame() const { return kMaxFixedStepsPerFrame; }

  // Objects alive (not yet freed), in creation order.
  size_t objectCount() const { return live_objects_; }
  size_t componentCount() const { return live_components_; }
  // `fn` may create and destroy objects; objects it creates are visited too.
  template <typename Fn>
  void ForEachObject(Fn&& fn);
  std::vector<GameObject*> RootObjects() const;

  template <typename T>
  T* FindFirstComponent(bool includeInactive = false) const {
    for (Component* c : calls_)
      if (c && !c->destroying_ && (includeInactive || c->gameObject()->activeInTree()))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  // Calls fn(T&) for every component whose type is exactly T (a subclass is not visited), in
  // creation order, skipping those being destroyed or on objects being destroyed; inactive
  // objects and disabled components are visited. Costs the components of that type, not all
  // of them. `fn` may create and destroy objects; components it creates are visited too.
  template <typename T, typename Fn>
  void ForEachComponentOfType(Fn&& fn);
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : calls_)
      if (c && !c->destroying_ && (includeInactive || c->gameObject()->activeInTree()))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }

  // The runtime's instance of a system, created on first use; hooks run in creation order.
  template <typename T>
  T& system() {
    if (RuntimeSystem* sys = SystemOfType(typeid(T))) return static_cast<T&>(*sys);
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    systems_.emplace_back(std::type_index(typeid(T)), std::move(owned));
    return ref;
  }
  template <typename T>
  T* FindSystem() const {
    return static_cast<T*>(SystemOfType(typeid(T)));
  }

  // Scene changes happen at the end of the frame: every object not kept across scenes is
  // destroyed, then the loader fills the new scene. The loader reports failure as false.
  using SceneLoader = std::function<bool(Runtime&, const std::string&)>;
  void set_sceneLoader(SceneLoader loader) { scene_loader_ = std::move(loader); }
  void LoadScene(const std::string& name) { pending_scene_ = name; }
  // Loads a scene at once (start-up, tests). False when the loader failed. Called from inside a
  // walk, the old scene's objects are marked at once and freed when the walk ends.
  bool LoadSceneNow(const std::string& name);
  const std::string& activeSceneName() const { return scene_name_; }
  // Starts loading a scene in the background; it replaces the current one at the end of the
  // frame in which it is prepared and allowed to activate (runtime/scene/scene_load.h).
  std::shared_ptr<BackgroundSceneLoad> StartSceneLoad(const std::string& name);
  // Makes the preparation of each background load; without one, loads are prepared at once.
  using ScenePreparer = std::function<std::unique_ptr<ScenePreparation>(const std::string&)>;
  void set_scenePreparer(ScenePreparer preparer) { scene_preparer_ = std::move(preparer); }

  // Hands each transform watched by `kind` that moved since that kind's last drain to `fn`
  // (see Transform).
  template <typename Fn>
  void DrainMovedTransforms(MoveWatcher kind, Fn&& fn) {
    const auto k = static_cast<size_t>(kind);
    while (!moved_transforms_[k].empty()) {
      // Two buffers take turns, so that a steady stream of moves allocates nothing.
      std::vector<Ref<Transform>> moved = std::move(spare_moved_[k]);
      moved.clear();
      moved.swap(moved_transforms_[k]);
      for (auto& ref : moved)
        if (Transform* t = ref.get()) {
          t->move_queued_[k] = false;
          t->Unmark();
          fn(*t);
        }
      moved.clear();
      spare_moved_[k] = std::move(moved);
    }
  }
  template <typename Fn>
  void DrainMovedTransforms(Fn&& fn) {
    DrainMovedTransforms(MoveWatcher::Physics, std::forward<Fn>(fn));
  }

  // Destroys at the end of the frame.
  void Destroy(Object* object);
  // Destroys now, or when the current walk ends (see the world lock above).
  void DestroyNow(Object* object);
  void KeepAcrossScenes(GameObject* object);

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class AwakeBatch;
  friend class WorldLock;

  void Register(GameObject* go);
  void Register(Component* c);
  // Component::SleepHooks and WakeHooks.
  void Sleep(Component* c, int64_t frames, bool untilFrameTimeChanges);
  void WakeFromSleep(Component* c);
  // Wakes the sleepers whose frame has come, and every sleeper that waits for a change of the
  // frame's length when it changed.
  void WakeDueSleepers();
  void Unregister(GameObject* go);
  void Unregister(Component* c);
  // Awake (and OnEnable) now, or at the end of the open batch.
  void Wake(Component* c);
  void WakeNow(Component* c);
  void RunPendingStarts();
  // A woken component that was not callable at its pending Start has become callable.
  void RequeueStart(Component* c);
  // Calls `call` on every started, callable component that existed when the walk began and
  // may have `hook`; one found without it leaves the hook's list.
  template <typename Call>
  void CallAll(Component::Hook hook, Call call);
  template <typename Fn>
  void ForEachSystem(Fn&& fn);
  void MarkDestroying(GameObject* go);
  // Frees an object or component already marked, now or when the walk ends.
  void FreeMarked(Object* object);
  void DestroyTree(GameObject* go);
  void DestroyComponent(Component* c);
  // OnDisable then OnDestroy, each at most once in the component's life.
  void RunEndCallbacks(Component* c);
  void FlushDestroyed();
  void Unlock();
  void Compact();
  size_t HookEntries() const;
  void SwitchScene();
  void AdvanceBackgroundLoad();

  static Runtime* current_;
  static std::vector<Runtime*>& Alive();  // in creation order

  int32_t lock_depth_ = 0;
  bool applying_queue_ = false;
  std::vector<Ref<Object>> destroy_queue_;  // DestroyNow asked during a walk

  std::vector<GameObject*> objects_;  // creation order; null where freed
  std::vector<Component*> calls_;     // creation order; null where freed
  // The same per exact component type (lists stay put as the map grows).
  std::unordered_map<std::type_index, std::vector<Component*>> calls_by_type_;
  size_t live_objects_ = 0;
  size_t live_components_ = 0;
  bool needs_compact_ = false;
  std::vector<Ref<Object>> pending_destroy_;
  std::vector<Ref<Component>> pending_start_;  // in wake order
  std::vector<Ref<Component>> requeued_start_;  // joins the next pass of pending Starts
  uint64_t wake_count_ = 0;
  // Per hook: the components that may have it, in creation order; null where freed or left.
  std::vector<Component*> hook_calls_[Component::kHookCount];
  // Beside each hook list: 1 where the component sleeps, so the walk passes it untouched.
  std::vector<uint8_t> hook_asleep_[Component::kHookCount];
  size_t hook_holes_ = 0;  // nulls left in the lists since the last compaction
  struct TimedSleeper {
    int64_t frame;  // the first frame it is called in again
    Ref<Component> component;
    bool operator>(const TimedSleeper& o) const { return frame > o.frame; }
  };
  std::vector<TimedSleeper> timed_sleepers_;  // a min-heap on frame
  std::vector<Ref<Component>> length_sleepers_;  // woken when the frame's length changes
  size_t length_sleepers_kept_ = 64;  // its size after the last pruning
  float last_delta_time_ = 0.0f;
  int32_t batch_depth_ = 0;
  std::vector<Ref<Component>> batch_;
  std::vector<Ref<Transform>> moved_transforms_[kMoveWatcherKinds];
  std::vector<Ref<Transform>> spare_moved_[kMoveWatcherKinds];  // each drain's other buffer
  std::vector<std::pair<std::type_index, std::unique_ptr<RuntimeSystem>>> systems_;
  // Systems are looked up many times a frame (physics queries, the pointer). The same type's
  // record is almost always the same object, so its address is tried first: type_index's
  // equality compares the names of every other type it passes.
  RuntimeSystem* SystemOfType(const std::type_info& want) const {
    for (auto& [type, sys] : systems_)
      if (type.name() == want.name()) return sys.get();
    for (auto& [type, sys] : systems_)
      if (type == std::type_index(want)) return sys.get();
    return nullptr;
  }

  float delta_time_ = 0.0f;
  float unscaled_delta_time_ = 0.0f;
  float time_scale_ = 1.0f;
  double fixed_accumulator_ = 0.0;
  double time_ = 0.0;
  int64_t frame_count_ = 0;
  int64_t frames_updated_ = 0;
  int64_t fixed_step_count_ = 0;
  uint64_t reparent_count_ = 0;
  uint64_t layer_changes_ = 0;
  WorkProbe work_probe_;
  bool in_fixed_step_ = false;

  SceneLoader scene_loader_;
  std::string pending_scene_;
  std::string scene_name_;
  struct BackgroundLoad {
    std::shared_ptr<BackgroundSceneLoad> operation;
    std::unique_ptr<ScenePreparation> preparation;  // null: nothing to prepare
  };
  std::deque<BackgroundLoad> background_loads_;  // first in, first activated
  ScenePreparer scene_preparer_;
};

// Holds the world lock for its lifetime (systems take it while they call game code).
class WorldLock {
 public:
  explicit WorldLock(Runtime& runtime) : runtime_(runtime) { ++runtime_.lock_depth_; }
  ~WorldLock() { runtime_.Unlock(); }
  WorldLock(const WorldLock&) = delete;
  WorldLock& operator=(const WorldLock&) = delete;

 private:
  Runtime& runtime_;
};

template <typename Fn>
void Runtime::ForEachObject(Fn&& fn) {
  WorldLock lock(*this);
  for (size_t i = 0; i < objects_.size(); ++i)
    if (GameObject* go = objects_[i]; go && !go->IsDestroying()) fn(*go);
}

template <typename T, typename Fn>
void Runtime::ForEachComponentOfType(Fn&& fn) {
  const auto found = calls_by_type_.find(std::type_index(typeid(T)));
  if (found == calls_by_type_.end()) return;
  WorldLock lock(*this);
  const std::vector<Component*>& list = found->second;
  for (size_t i = 0; i < list.size(); ++i)
    if (Component* c = list[i]; c && !c->destroying_ && !c->game_object_->IsDestroying())
      fn(static_cast<T&>(*c));
}

// Defers Awake of every component added while it is alive (and not already inside another
// batch) to its end, where they wake in the order they were added: a template's whole tree
// gets its fields before any of it wakes.
class AwakeBatch {
 public:
  AwakeBatch();
  ~AwakeBatch();
  AwakeBatch(const AwakeBatch&) = delete;
  AwakeBatch& operator=(const AwakeBatch&) = delete;

 private:
  Runtime* runtime_;
};

// Frame clock of the current runtime, as components read it.
struct Time {
  static float deltaTime() { return Runtime::Current()->deltaTime(); }
  static float unscaledFrameTime() { return Runtime::Current()->unscaledFrameTime(); }
  static float fixedStepTime() { return Runtime::Current()->fixedStepTime(); }
  static float timeScale() { return Runtime::Current()->timeScale(); }
  static void set_timeScale(float s) { Runtime::Current()->set_timeScale(s); }
  static float time() { return static_cast<float>(Runtime::Current()->time()); }
  static int64_t frameCount() { return Runtime::Current()->frameCount(); }
};

// Destroys at the end of the frame (an object takes its children and components with it).
// DestroyNow: see the world lock in the header comment.
inline void Destroy(Object* object) { Runtime::Current()->Destroy(object); }
template <typename T>
void Destroy(const Ref<T>& ref) {
  if (T* t = ref.get()) Destroy(t);
}
inline void DestroyNow(Object* object) { Runtime::Current()->DestroyNow(object); }
inline void KeepAcrossScenes(GameObject* object) { Runtime::Current()->KeepAcrossScenes(object); }

}  // namespace fg
