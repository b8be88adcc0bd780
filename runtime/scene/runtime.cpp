#include "runtime/scene/runtime.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/log.h"

namespace fg {

Runtime* Runtime::current_ = nullptr;

namespace {
bool Callable(const Component* c) {
  return c->enabled() && !c->IsDestroying() && c->gameObject()->activeInHierarchy();
}
}  // namespace

Runtime::Runtime() : previous_(current_) { current_ = this; }

Runtime::~Runtime() {
  for (GameObject* root : RootObjects()) DestroyTree(root);
  for (GameObject* go : objects_)
    if (go) DestroyTree(go);
  systems_.clear();
  current_ = previous_;
}

void Runtime::Register(GameObject* go) {
  go->object_index_ = static_cast<uint32_t>(objects_.size());
  objects_.push_back(go);
  ++live_objects_;
}

void Runtime::Register(Component* c) {
  c->call_index_ = static_cast<uint32_t>(calls_.size());
  calls_.push_back(c);
  ++live_components_;
}

void Runtime::Unregister(GameObject* go) {
  objects_[go->object_index_] = nullptr;
  --live_objects_;
  needs_compact_ = true;
}

void Runtime::Unregister(Component* c) {
  calls_[c->call_index_] = nullptr;
  --live_components_;
  needs_compact_ = true;
}

void Runtime::Wake(Component* c) {
  if (batch_depth_ > 0) {
    batch_.emplace_back(c);
  } else if (c->gameObject()->activeInHierarchy()) {
    WakeNow(c);
  }
}

void Runtime::WakeNow(Component* c) {
  if (c->awoken_ || c->destroying_) return;
  c->awoken_ = true;
  pending_start_.emplace_back(c);
  c->Awake();
  if (Callable(c) && !c->enable_called_) {
    c->enable_called_ = true;
    c->OnEnable();
  }
}

void Runtime::RunPendingStarts() {
  while (!pending_start_.empty()) {
    std::vector<Ref<Component>> list;
    list.swap(pending_start_);
    std::vector<Ref<Component>> waiting;  // not active and enabled yet
    for (auto& ref : list) {
      Component* c = ref.get();
      if (!c || c->destroying_ || c->started_) continue;
      if (Callable(c)) {
        c->started_ = true;
        c->Start();
      } else {
        waiting.push_back(ref);
      }
    }
    const bool added = !pending_start_.empty();
    pending_start_.insert(pending_start_.begin(), waiting.begin(), waiting.end());
    if (!added) break;
  }
}

void Runtime::Step(float seconds) {
  if (seconds < 0.0f) seconds = 0.0f;
  Runtime* outer = current_;
  current_ = this;
  unscaled_delta_time_ = seconds;
  delta_time_ = seconds * time_scale_;
  time_ += delta_time_;
  ++frame_count_;

  // Fixed steps: one per 0.02 s of unscaled time, capped so a long frame cannot snowball.
  if (time_scale_ > 0.0f) {
    constexpr double kStep = kFixedStepBase;
    constexpr double kSlack = 1e-9;  // absorbs rounding of frame lengths such as 1/60
    fixed_accumulator_ += seconds;
    int32_t steps = 0;
    while (fixed_accumulator_ + kSlack >= kStep && steps < kMaxFixedStepsPerFrame) {
      fixed_accumulator_ -= kStep;
      ++steps;
      in_fixed_step_ = true;
      RunPendingStarts();
      for (size_t i = 0; i < calls_.size(); ++i) {
        Component* c = calls_[i];
        if (c && c->started_ && Callable(c)) c->FixedUpdate();
      }
      const float dt = fixedDeltaTime();
      for (auto& entry : systems_) entry.second->FixedStep(dt);
      in_fixed_step_ = false;
      ++fixed_step_count_;
    }
    if (fixed_accumulator_ + kSlack >= kStep)
      fixed_accumulator_ = std::fmod(fixed_accumulator_, kStep);
    if (fixed_accumulator_ < 0.0) fixed_accumulator_ = 0.0;
  }

  // Frame updates.
  RunPendingStarts();
  for (auto& entry : systems_) entry.second->BeforeUpdate(delta_time_);
  for (size_t i = 0; i < calls_.size(); ++i) {
    Component* c = calls_[i];
    if (c && c->started_ && Callable(c)) c->Update();
  }
  for (size_t i = 0; i < calls_.size(); ++i) {
    Component* c = calls_[i];
    if (c && c->started_ && Callable(c)) c->LateUpdate();
  }
  for (auto& entry : systems_) entry.second->AfterLateUpdate(delta_time_);

  // End of frame.
  FlushDestroyed();
  for (auto& entry : systems_) entry.second->EndOfFrame();
  AdvanceBackgroundLoad();
  if (!pending_scene_.empty()) SwitchScene();
  if (needs_compact_) Compact();
  current_ = outer;
}

void Runtime::MarkDestroying(GameObject* go) {
  go->destroying_ = true;
  for (auto& c : go->components_) c->destroying_ = true;
  for (Transform* child : go->transform()->children()) MarkDestroying(child->gameObject());
}

void Runtime::Destroy(Object* object) {
  if (!object) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    if (go->destroying_) return;
    MarkDestroying(go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(c)) {
      Log::Error("Destroy: a transform cannot be destroyed apart from its object '" + c->name() +
                 "'");
      return;
    }
    if (c->destroying_) return;
    c->destroying_ = true;
  } else {
    return;
  }
  pending_destroy_.emplace_back(object);
}

void Runtime::DestroyImmediate(Object* object) {
  if (!object) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    MarkDestroying(go);
    DestroyTree(go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(c)) return;
    c->destroying_ = true;
    DestroyComponent(c);
  }
}

void Runtime::DontDestroyOnLoad(GameObject* object) {
  if (object) object->transform()->root()->gameObject()->persistent_ = true;
}

void Runtime::DestroyComponent(Component* c) {
  GameObject* go = c->gameObject();
  if (c->enable_called_) {
    c->enable_called_ = false;
    c->OnDisable();
  }
  if (c->awoken_) c->OnDestroy();
  auto& list = go->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
  if (it == list.end()) return;
  Unregister(c);
  std::unique_ptr<Component> owned = std::move(*it);
  list.erase(it);
}

void Runtime::DestroyTree(GameObject* root) {
  // Callbacks first, over the tree as it stands, parents before children.
  std::vector<Ref<GameObject>> tree;
  std::vector<GameObject*> walk{root};
  while (!walk.empty()) {
    GameObject* go = walk.back();
    walk.pop_back();
    go->destroying_ = true;
    tree.emplace_back(go);
    const auto& kids = go->transform()->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) walk.push_back((*it)->gameObject());
  }
  for (auto& ref : tree) {
    GameObject* go = ref.get();
    if (!go) continue;
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      c->destroying_ = true;
      if (c->enable_called_) {
        c->enable_called_ = false;
        c->OnDisable();
      }
      if (c->awoken_) {
        c->awoken_ = false;  // OnDestroy once only
        c->OnDestroy();
      }
    }
  }
  GameObject* go = root;
  if (!tree.front()) return;  // a callback destroyed it already
  if (Transform* parent = go->transform()->parent()) {
    auto& siblings = parent->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), go->transform()));
    go->transform()->parent_ = nullptr;
  }
  // Free bottom-up, including children that callbacks may have added meanwhile.
  std::vector<GameObject*> order{go};
  for (size_t i = 0; i < order.size(); ++i)
    for (Transform* child : order[i]->transform()->children()) order.push_back(child->gameObject());
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    GameObject* g = *it;
    for (auto& c : g->components_) Unregister(c.get());
    g->components_.clear();
    Unregister(g);
    delete g;
  }
}

void Runtime::FlushDestroyed() {
  for (size_t i = 0; i < pending_destroy_.size(); ++i) {
    Object* o = pending_destroy_[i].get();
    if (!o) continue;
    if (auto* go = dynamic_cast<GameObject*>(o)) {
      DestroyTree(go);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
      DestroyComponent(c);
    }
  }
  pending_destroy_.clear();
}

void Runtime::Compact() {
  std::erase(objects_, nullptr);
  for (size_t i = 0; i < objects_.size(); ++i)
    objects_[i]->object_index_ = static_cast<uint32_t>(i);
  std::erase(calls_, nullptr);
  for (size_t i = 0; i < calls_.size(); ++i) calls_[i]->call_index_ = static_cast<uint32_t>(i);
  needs_compact_ = false;
}

std::vector<GameObject*> Runtime::RootObjects() const {
  std::vector<GameObject*> roots;
  for (GameObject* go : objects_)
    if (go && !go->transform()->parent()) roots.push_back(go);
  return roots;
}

void Runtime::SwitchScene() {
  const std::string name = std::move(pending_scene_);
  pending_scene_.clear();
  LoadSceneNow(name);
}

bool Runtime::LoadSceneNow(const std::string& name) {
  Runtime* outer = current_;
  current_ = this;
  for (GameObject* root : RootObjects())
    if (!root->persistent_ && !root->destroying_) {
      MarkDestroying(root);
      DestroyTree(root);
    }
  FlushDestroyed();
  scene_name_ = name;
  bool ok = true;
  if (scene_loader_) {
    ok = scene_loader_(*this, name);
    if (!ok) Log::Error("scene '" + name + "' could not be loaded");
  }
  if (needs_compact_) Compact();
  current_ = outer;
  return ok;
}

AwakeBatch::AwakeBatch() : runtime_(Runtime::Current()) { ++runtime_->batch_depth_; }

AwakeBatch::~AwakeBatch() {
  if (--runtime_->batch_depth_ > 0) return;
  std::vector<Ref<Component>> batch;
  batch.swap(runtime_->batch_);
  for (auto& ref : batch)
    if (Component* c = ref.get())
      if (c->gameObject()->activeInHierarchy()) runtime_->WakeNow(c);
}

}  // namespace fg
