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
#include <string>
#include <vector>

#include "runtime/core/ref.h"

namespace fg {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Runtime;
class FieldVisitor;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return game_object_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool value);
  // Enabled, not being destroyed, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool IsDestroying() const { return destroying_; }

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

 private:
  friend class GameObject;
  friend class Runtime;

  // The per-frame hooks, each with its own call list in the runtime.
  enum Hook : uint8_t { kFixedHook, kUpdateHook, kLateHook, kHookCount };

  GameObject* game_object_ = nullptr;
  uint32_t call_index_ = UINT32_MAX;  // place in the runtime's call list
  uint32_t hook_index_[kHookCount] = {UINT32_MAX, UINT32_MAX, UINT32_MAX};  // in its hook lists
  uint64_t wake_order_ = 0;  // when it woke: Starts run in this order
  uint8_t lacks_hooks_ = 0;  // bit per Hook the component does not override
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_called_ = false;  // OnEnable ran and OnDisable has not
  bool destroy_called_ = false;
  bool dying_ = false;  // DestroyImmediate queued or under way
  bool destroying_ = false;
};

}  // namespace fg
