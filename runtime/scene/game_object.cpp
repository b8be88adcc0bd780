/*
 * Creates and finds objects, attaches components, and keeps each object's active state in step
 * with its own flag and its parent's. New objects and components enter the runtime's lists before
 * they are parented or woken. A change of the flag runs down the tree: an object's own components
 * hear it first, then its children work out their state from it.
 */
#include "runtime/scene/game_object.h"

#include <stdexcept>

#include "runtime/scene/runtime.h"

namespace fg {

GameObject::GameObject(std::string name, Runtime* runtime)
    : name_(std::move(name)), runtime_(runtime) {
  // The transform is a plain member and does not pass through Attach, so it gets its owner here.
  transform_.game_object_ = this;
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Runtime* runtime = Runtime::Current();
  if (!runtime) throw std::logic_error("GameObject::Create: no runtime is alive");
  auto* go = new GameObject(std::move(name), runtime);
  runtime->Register(go);
  if (parent) go->transform_.SetParent(parent, false);  // under a dying parent it dies too
  return go;
}

GameObject* GameObject::Find(const std::string& nameOrPath) {
  Runtime* runtime = Runtime::Current();
  if (!runtime) return nullptr;
  const auto slash = nameOrPath.find('/');
  // For "A/B/C" this is "A", and a root of that name is searched for "B/C". A root without the
  // rest is passed over, so a later one of the same name can still match.
  const std::string first = nameOrPath.substr(0, slash);
  GameObject* found = nullptr;
  runtime->ForEachObject([&](GameObject& go) {
    if (found || !go.activeInTree() || go.name() != first) return;
    if (slash == std::string::npos) {
      found = &go;
    } else if (!go.transform()->parent()) {
      Transform* t = go.transform()->Find(std::string_view(nameOrPath).substr(slash + 1));
      if (t && t->gameObject()->activeInTree()) found = t->gameObject();
    }
  });
  return found;
}

void GameObject::set_layer(int32_t value) {
  if (layer_ == value) return;
  layer_ = value;
  ++runtime_->layer_changes_;
}

void GameObject::SetActive(bool value) {
  if (active_self_ == value) return;
  active_self_ = value;
  RefreshActive();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->game_object_ = this;
  components_.push_back(std::move(component));
  runtime_->Register(c);
  // Registered even so, because DestroyTree unregisters every component it frees, but marked so
  // that it is never woken.
  if (destroying_) {
    c->destroying_ = true;
    return;
  }
  if (c->hears_contacts_)
    for (size_t i = 0; i < runtime_->systems_.size(); ++i)
      runtime_->systems_[i].second->ContactHearerAdded(*this);
  // Inside an AwakeBatch this only queues the component; on an inactive object it does nothing,
  // and RefreshActive wakes it later.
  runtime_->Wake(c);
}

void GameObject::RefreshActive() {
  const Transform* parent = transform_.parent();
  const bool now = active_self_ && (!parent || parent->gameObject()->active_in_hierarchy_);
  // An unchanged state ends the walk: under a newly activated parent, a child whose own flag is
  // off stays inactive with its whole subtree.
  if (now == active_in_hierarchy_) return;
  WorldLock lock(*runtime_);
  active_in_hierarchy_ = now;
  // Index walk: callbacks may add components (nothing is freed while the lock is held).
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroying_) continue;
    if (now) {
      if (!c->awoken_) {
        runtime_->Wake(c);
      } else if (c->enabled_ && !c->enable_called_) {
        c->enable_called_ = true;
        runtime_->RequeueStart(c);
        c->OnEnable();
      }
    } else if (c->enable_called_) {
      c->enable_called_ = false;
      c->OnDisable();
    }
    if (active_in_hierarchy_ != now) return;  // a callback flipped it again
  }
  // Handles: a sibling's callback may destroy or move a child meanwhile.
  const std::vector<Ref<Transform>> children(transform_.children().begin(),
                                             transform_.children().end());
  for (const Ref<Transform>& child : children)
    if (child && child->parent() == &transform_) child->gameObject()->RefreshActive();
}

void GameObject::WakeComponents() {
  // Waking only clears sleep marks and calls no hook, so the list cannot change during this loop.
  for (const auto& c : components_) c->WakeHooks();
}

void GameObject::WakeLineage() {
  for (Transform* t = &transform_; t; t = t->parent()) t->gameObject()->WakeComponents();
}

}  // namespace fg
