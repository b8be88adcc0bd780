#pragma once
// Components: behaviour attached to a GameObject.
//
// Lifecycle (all hooks optional, called in component creation order):
//   Awake        once, when the component exists and its object is active in the hierarchy:
//                at AddComponent, at the end of an AwakeBatch (a template tree, in tree order),
//                or when an inactive object first becomes active.
//   OnEnable     after Awake, and whenever the component becomes enabled and active.
//   Start        once, at the first pending-Start point after Awake while active and enabled:
//                before the component's first FixedUpdate or Update.
//   FixedUpdate  once per fixed step; then the physics step reports contacts
//                (OnTriggerEnter/Stay/Exit, OnCollisionEnter).
//   Update       once per frame; LateUpdate after every Update of the frame.
//   OnDisable    when the component or its object stops being active and enabled.
//   OnDestroy    when it is destroyed (at the end of the frame that asked for it), once, after
//                its OnDisable.
// Inactive objects and disabled components are not called. A component asked to be destroyed
// is not called again, even before the end of the frame. Callbacks may create and destroy
// objects: new components are first called after their Start; what a callback may change
// while the runtime walks its lists is written down in runtime/scene/runtime.h.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/core/ref.h"

namespace fg {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Runtime;
class FieldVisitor;

// True when the type overrides a contact hook (OnTriggerEnter/Stay/Exit, OnCollisionEnter).
template <typename T>
constexpr bool OverridesContactHooks();

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return game_object_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool HasTag(const std::string& tag) const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool value);
  // Enabled, not being destroyed, and its object active in the hierarchy.
  bool live() const;
  bool IsDestroying() const { return destroying_; }
  // Whether the component may act on contact news: its type overrides a contact hook, or it
  // was made where its type was not known. The physics world leaves out the pairs that no
  // component on either side hears.
  bool hearsContacts() const { return hears_contacts_; }

  // Makes a component of a known type (AddComponent and the type registry make them so).
  template <typename T, typename... Args>
  static std::unique_ptr<T> Make(Args&&... args) {
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    made->hears_contacts_ = OverridesContactHooks<T>();
    return made;
  }

  template <typename T>
  T* GetComponent() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Lists the component's fields for loading, cloning and dumping (runtime/resources/fields.h).
  // A subclass of another game component visits its base's fields first.
  virtual void VisitFields(FieldVisitor& /*v*/) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base hooks note that the component has none of its own, so the runtime stops calling
  // it there (an override must not call them).
  virtual void FixedUpdate() { lacks_hooks_ |= 1u << kFixedHook; }
  virtual void Update() { lacks_hooks_ |= 1u << kUpdateHook; }
  virtual void LateUpdate() { lacks_hooks_ |= 1u << kLateHook; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(Collision& /*collision*/) {}

 protected:
  Component() = default;

  // Rest: a component with nothing to do in its per-frame hooks asks not to be called (nor
  // touched) by the runtime's walks until WakeHooks, or, given a frame count, until that many
  // frames have begun. Waking during a walk that has not yet reached the component's place
  // gets it called in that walk, as if it had never slept. With `untilFrameTimeChanges`, a
  // frame whose delta time differs from the one before wakes it too, so that a component that
  // counts the frames it slept (each of the same length) can make up for them exactly.
  static constexpr int64_t kUntilWoken = -1;
  void SleepHooks(int64_t frames = kUntilWoken, bool untilFrameTimeChanges = false);

 public:
  void WakeHooks();
  bool hooksAsleep() const { return asleep_; }

 protected:

 private:
  friend class GameObject;
  friend class Runtime;

  // The per-frame hooks, each with its own call list in the runtime.
  enum Hook : uint8_t { kFixedHook, kUpdateHook, kLateHook, kHookCount };

  GameObject* game_object_ = nullptr;
  uint32_t call_index_ = UINT32_MAX;  // place in the runtime's call list
  std::vector<Component*>* type_list_ = nullptr;  // the runtime's list of its exact type
  uint32_t type_index_ = UINT32_MAX;              // and its place there
  uint32_t hook_index_[kHookCount] = {UINT32_MAX, UINT32_MAX, UINT32_MAX};  // in its hook lists
  uint64_t wake_order_ = 0;  // when it woke: Starts run in this order
  uint8_t lacks_hooks_ = 0;  // bit per Hook the component does not override
  bool enabled_ = true;
  bool hears_contacts_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_called_ = false;  // OnEnable ran and OnDisable has not
  bool destroy_called_ = false;
  bool dying_ = false;  // DestroyNow queued or under way
  bool asleep_ = false;  // SleepHooks: passed by in the hook walks
  bool waits_for_length_ = false;  // listed to wake when the frame's length changes
  bool destroying_ = false;
};

template <typename T>
constexpr bool OverridesContactHooks() {
  static_assert(std::is_base_of_v<Component, T>);
  // Unless the type or a base between it and Component declares the hook, its address is
  // Component's own. An override that cannot be named here counts as one.
  if constexpr (requires {
                  &T::OnTriggerEnter;
                  &T::OnTriggerStay;
                  &T::OnTriggerExit;
                  &T::OnCollisionEnter;
                }) {
    using TriggerHook = void (Component::*)(Collider&);
    using CollisionHook = void (Component::*)(Collision&);
    return !(std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook> &&
             std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook> &&
             std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook> &&
             std::is_same_v<decltype(&T::OnCollisionEnter), CollisionHook>);
  } else {
    return true;
  }
}

}  // namespace fg
