#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/scene/component.h"
#include "runtime/scene/transform.h"

namespace fg {

class GameObject : public Object {
 public:
  // A new root object in the current runtime (or under `parent`).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  // The first active object with that name; a path "a/b/c" starts at a root named "a".
  static GameObject* Find(const std::string& nameOrPath);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void set_name(std::string value) { name_ = std::move(value); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string value) { tag_ = std::move(value); }
  bool HasTag(const std::string& t) const { return tag_ == t; }
  int32_t layer() const { return layer_; }
  void set_layer(int32_t value);

  bool activeFlag() const { return active_self_; }
  bool activeInTree() const { return active_in_hierarchy_; }
  void SetActive(bool value);
  bool IsDestroying() const { return destroying_; }
  // Kept across scene changes (set on a root object).
  bool persistent() const { return persistent_; }

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }
  Runtime* runtime() const { return runtime_; }

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = Component::Make<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  // Attaches a component built elsewhere (template loading builds by type name).
  Component* AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <typename T>
  T* GetComponent() const {
    if constexpr (std::is_base_of_v<T, Transform>) return const_cast<Transform*>(&transform_);
    for (const auto& c : components_)
      if (!c->destroying_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    if constexpr (std::is_base_of_v<T, Transform>)
      out.push_back(const_cast<Transform*>(&transform_));
    for (const auto& c : components_)
      if (!c->destroying_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first: this object, then each child's subtree in order.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !active_in_hierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object, then its parent, and so on up to the root.
  template <typename T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Something its components may watch changed (a child came or went, a neighbour was
  // switched on or off): the resting ones look again (Component::SleepHooks).
  void WakeComponents();
  // The same for this object and each of its ancestors.
  void WakeLineage();

 private:
  friend class Runtime;
  friend class Transform;
  explicit GameObject(std::string name, Runtime* runtime);

  void Attach(std::unique_ptr<Component> component);
  // Recomputes active-in-hierarchy below this object after a change of activity or parent.
  void RefreshActive();

  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !active_in_hierarchy_) return;
    if constexpr (std::is_base_of_v<T, Transform>)
      out.push_back(const_cast<Transform*>(&transform_));
    for (const auto& c : components_)
      if (!c->destroying_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject()->CollectInChildren<T>(out, includeInactive);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int32_t layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroying_ = false;      // asked to be destroyed: no longer called or found
  bool dying_ = false;           // its destruction walk is queued or under way
  bool end_callbacks_run_ = false;  // its components heard OnDisable and OnDestroy
  bool persistent_ = false;
  Runtime* runtime_;
  uint32_t object_index_ = UINT32_MAX;  // place in the runtime's object list
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;  // in attach order; the transform is apart
};

template <typename T>
T* Component::GetComponent() const {
  return game_object_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return game_object_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
  return game_object_->GetComponentInParent<T>();
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return game_object_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace fg
