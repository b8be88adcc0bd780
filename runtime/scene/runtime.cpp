#include "runtime/scene/runtime.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/log.h"

namespace fg {

Runtime* Runtime::current_ = nullptr;

namespace {
bool Callable(const Component* c) {
  return c->enabled() && !c->IsDestroying() && c->gameObject()->activeInTree();
}
}  // namespace

std::vector<Runtime*>& Runtime::Alive() {
  static std::vector<Runtime*> alive;
  return alive;
}

Runtime::Runtime() {
  Alive().push_back(this);
  current_ = this;
}

Runtime::~Runtime() {
  Runtime* outer = current_;
  current_ = this;
  // Rounds, because OnDestroy may create objects; a runtime whose callbacks never stop
  // creating is a fault worth a line rather than a hang.
  constexpr int kMaxRounds = 64;
  for (int round = 0; live_objects_ > 0; ++round) {
    if (round == kMaxRounds) {
      Log::Error("Runtime: objects kept being created while the runtime was destroyed");
      break;
    }
    std::vector<Ref<GameObject>> roots;
    for (GameObject* go : objects_)
      if (go && !go->transform()->parent()) roots.emplace_back(go);
    for (auto& ref : roots)
      if (GameObject* go = ref.get(); go && !go->dying_) {
        go->dying_ = true;
        MarkDestroying(go);
        DestroyTree(go);
      }
  }
  systems_.clear();
  auto& alive = Alive();
  std::erase(alive, this);
  const bool outer_alive = std::find(alive.begin(), alive.end(), outer) != alive.end();
  current_ = outer_alive ? outer : (alive.empty() ? nullptr : alive.back());
}

void Runtime::Register(GameObject* go) {
  go->object_index_ = static_cast<uint32_t>(objects_.size());
  objects_.push_back(go);
  ++live_objects_;
}

void Runtime::Register(Component* c) {
  c->call_index_ = static_cast<uint32_t>(calls_.size());
  calls_.push_back(c);
  std::vector<Component*>& same = calls_by_type_[std::type_index(typeid(*c))];
  c->type_list_ = &same;
  c->type_index_ = static_cast<uint32_t>(same.size());
  same.push_back(c);
  for (int h = 0; h < Component::kHookCount; ++h) {
    c->hook_index_[h] = static_cast<uint32_t>(hook_calls_[h].size());
    hook_calls_[h].push_back(c);
    hook_asleep_[h].push_back(kHookUnstarted);
  }
  ++live_components_;
}

void Runtime::Sleep(Component* c, int64_t frames, bool untilFrameTimeChanges) {
  c->asleep_ = true;
  for (int h = 0; h < Component::kHookCount; ++h)
    if (c->hook_index_[h] != UINT32_MAX) hook_asleep_[h][c->hook_index_[h]] |= kHookSlept;
  if (frames >= 0) {
    // Asked during frame F's walk, it is next called in frame F + frames.
    timed_sleepers_.push_back({frame_count_ + std::max<int64_t>(frames, 1), Ref<Component>(c)});
    std::push_heap(timed_sleepers_.begin(), timed_sleepers_.end(), std::greater<>());
  }
  if (untilFrameTimeChanges && !c->waits_for_length_) {
    c->waits_for_length_ = true;
    // Components gone since are dropped whenever the list has doubled.
    if (length_sleepers_.size() >= 2 * length_sleepers_kept_) {
      std::erase_if(length_sleepers_, [](const Ref<Component>& r) { return !r; });
      length_sleepers_kept_ = std::max<size_t>(length_sleepers_.size(), 64);
    }
    length_sleepers_.emplace_back(c);
  }
}

void Runtime::WakeFromSleep(Component* c) {
  c->asleep_ = false;
  for (int h = 0; h < Component::kHookCount; ++h)
    if (c->hook_index_[h] != UINT32_MAX)
      hook_asleep_[h][c->hook_index_[h]] &= static_cast<uint8_t>(~kHookSlept);
}

void Runtime::WakeDueSleepers() {
  // A sleeper woken early for another reason may wake again here: waking costs it nothing.
  while (!timed_sleepers_.empty() && timed_sleepers_.front().frame <= frame_count_) {
    std::pop_heap(timed_sleepers_.begin(), timed_sleepers_.end(), std::greater<>());
    if (Component* c = timed_sleepers_.back().component.get()) c->WakeHooks();
    timed_sleepers_.pop_back();
  }
  if (delta_time_ != last_delta_time_) {
    for (const Ref<Component>& ref : length_sleepers_)
      if (Component* c = ref.get()) {
        c->waits_for_length_ = false;
        c->WakeHooks();
      }
    length_sleepers_.clear();
  }
  last_delta_time_ = delta_time_;
}

void Runtime::Unregister(GameObject* go) {
  objects_[go->object_index_] = nullptr;
  --live_objects_;
  needs_compact_ = true;
}

void Runtime::Unregister(Component* c) {
  calls_[c->call_index_] = nullptr;
  (*c->type_list_)[c->type_index_] = nullptr;
  for (int h = 0; h < Component::kHookCount; ++h)
    if (c->hook_index_[h] != UINT32_MAX) {
      hook_calls_[h][c->hook_index_[h]] = nullptr;
      ++hook_holes_;
    }
  --live_components_;
  needs_compact_ = true;
}

void Runtime::Unlock() {
  if (--lock_depth_ > 0 || applying_queue_) return;
  applying_queue_ = true;
  // Each destruction locks again for its callbacks; what they queue is applied here too.
  for (size_t i = 0; i < destroy_queue_.size(); ++i)
    if (Object* o = destroy_queue_[i].get()) FreeMarked(o);
  destroy_queue_.clear();
  applying_queue_ = false;
}

void Runtime::Wake(Component* c) {
  if (batch_depth_ > 0) {
    batch_.emplace_back(c);
  } else if (c->gameObject()->activeInTree()) {
    WakeNow(c);
  }
}

void Runtime::WakeNow(Component* c) {
  if (c->awoken_ || c->destroying_) return;
  WorldLock lock(*this);
  c->awoken_ = true;
  c->wake_order_ = ++wake_count_;
  pending_start_.emplace_back(c);
  c->Awake();
  if (Callable(c) && !c->enable_called_) {
    c->enable_called_ = true;
    c->OnEnable();
  }
}

void Runtime::RequeueStart(Component* c) {
  if (c->awoken_ && !c->started_) requeued_start_.emplace_back(c);
}

void Runtime::RunPendingStarts() {
  WorldLock lock(*this);
  // A component not callable at its turn is dropped; it comes back through RequeueStart when
  // it becomes callable, and each pass runs what came back in wake order with the new ones.
  while (!pending_start_.empty() || !requeued_start_.empty()) {
    std::vector<Ref<Component>> list;
    list.swap(pending_start_);
    if (!requeued_start_.empty()) {
      list.insert(list.end(), requeued_start_.begin(), requeued_start_.end());
      requeued_start_.clear();
      auto order = [](const Ref<Component>& r) { return r ? r->wake_order_ : 0; };
      std::stable_sort(list.begin(), list.end(),
                       [&](const auto& a, const auto& b) { return order(a) < order(b); });
    }
    for (auto& ref : list) {
      Component* c = ref.get();
      if (!c || c->destroying_ || c->started_ || !Callable(c)) continue;
      c->started_ = true;
      for (int h = 0; h < Component::kHookCount; ++h)
        if (c->hook_index_[h] != UINT32_MAX)
          hook_asleep_[h][c->hook_index_[h]] &= static_cast<uint8_t>(~kHookUnstarted);
      c->Start();
    }
    // Another pass only for components woken meanwhile; what came back meanwhile waits
    // for the next pending-Start point unless such a pass happens.
    if (pending_start_.empty()) break;
  }
}

template <typename Call>
void Runtime::CallAll(Component::Hook hook, Call call) {
  WorldLock lock(*this);
  auto& list = hook_calls_[hook];
  const size_t n = list.size();  // components added meanwhile have not started
  const uint8_t bit = static_cast<uint8_t>(1u << hook);
  const auto& asleep = hook_asleep_[hook];
  for (size_t i = 0; i < n; ++i) {
    if (asleep[i]) continue;
    Component* c = list[i];
    if (!c || !c->started_ || !Callable(c)) continue;
    if (work_probe_.hookCalled) work_probe_.hookCalled(*c);
    call(*c);
    if (c->lacks_hooks_ & bit) {
      list[i] = nullptr;
      c->hook_index_[hook] = UINT32_MAX;
      ++hook_holes_;
      needs_compact_ = true;
    }
  }
}

template <typename Fn>
void Runtime::ForEachSystem(Fn&& fn) {
  // By index: a hook may create a system.
  for (size_t i = 0; i < systems_.size(); ++i) {
    WorldLock lock(*this);
    fn(*systems_[i].second);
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
      CallAll(Component::kFixedHook, [](Component& c) { c.FixedUpdate(); });
      const float dt = fixedStepTime();
      ForEachSystem([dt](RuntimeSystem& s) { s.FixedStep(dt); });
      in_fixed_step_ = false;
      ++fixed_step_count_;
    }
    if (fixed_accumulator_ + kSlack >= kStep)
      fixed_accumulator_ = std::fmod(fixed_accumulator_, kStep);
    if (fixed_accumulator_ < 0.0) fixed_accumulator_ = 0.0;
  }

  // Frame updates.
  RunPendingStarts();
  const float dt = delta_time_;
  ForEachSystem([dt](RuntimeSystem& s) { s.BeforeUpdate(dt); });
  WakeDueSleepers();
  CallAll(Component::kUpdateHook, [](Component& c) { c.Update(); });
  frames_updated_ = frame_count_;
  CallAll(Component::kLateHook, [](Component& c) { c.LateUpdate(); });
  ForEachSystem([dt](RuntimeSystem& s) { s.AfterLateUpdate(dt); });

  // End of frame.
  FlushDestroyed();
  ForEachSystem([](RuntimeSystem& s) { s.EndOfFrame(); });
  AdvanceBackgroundLoad();
  if (!pending_scene_.empty()) SwitchScene();
  if (needs_compact_) Compact();
  const auto& alive = Alive();
  current_ = std::find(alive.begin(), alive.end(), outer) != alive.end() ? outer : this;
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

void Runtime::DestroyNow(Object* object) {
  if (!object) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    if (go->dying_) return;
    go->dying_ = true;
    MarkDestroying(go);
    if (locked()) go->transform()->DetachForDestruction();
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(c) || c->dying_) return;
    c->dying_ = true;
    c->destroying_ = true;
  } else {
    return;
  }
  FreeMarked(object);
}

void Runtime::KeepAcrossScenes(GameObject* object) {
  if (object) object->transform()->root()->gameObject()->persistent_ = true;
}

void Runtime::FreeMarked(Object* object) {
  if (locked()) {
    destroy_queue_.emplace_back(object);
  } else if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyTree(go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    DestroyComponent(c);
  }
}

void Runtime::RunEndCallbacks(Component* c) {
  c->destroying_ = true;
  if (c->enable_called_) {
    c->enable_called_ = false;
    c->OnDisable();
  }
  if (c->awoken_ && !c->destroy_called_) {
    c->destroy_called_ = true;
    c->OnDestroy();
  }
}

void Runtime::DestroyComponent(Component* c) {
  // Held until it is freed, so nothing its callbacks queue runs in between.
  WorldLock lock(*this);
  Ref<Component> keep(c);
  RunEndCallbacks(c);
  if (!keep) return;
  auto& list = c->gameObject()->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
  if (it == list.end()) return;
  Unregister(c);
  std::unique_ptr<Component> owned = std::move(*it);
  list.erase(it);
}

void Runtime::DestroyTree(GameObject* root) {
  // Held until the tree is freed: what callbacks destroy meanwhile is queued, so nothing else
  // can free part of this tree under the walk.
  WorldLock lock(*this);
  root->dying_ = true;
  // Callbacks in tree order; again over the tree as callbacks left it, until every object in
  // it (children added meanwhile included) has had them.
  for (bool walked = true; walked;) {
    walked = false;
    std::vector<Ref<GameObject>> tree;  // depth first, each object before its children
    std::vector<GameObject*> walk{root};
    while (!walk.empty()) {
      GameObject* go = walk.back();
      walk.pop_back();
      tree.emplace_back(go);
      const auto& kids = go->transform()->children();
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) walk.push_back((*it)->gameObject());
    }
    for (auto& ref : tree) {
      GameObject* go = ref.get();
      if (!go || go->end_callbacks_run_) continue;
      go->end_callbacks_run_ = true;
      go->destroying_ = true;
      walked = true;
      std::vector<Ref<Component>> components;
      for (auto& c : go->components_) components.emplace_back(c.get());
      for (auto& c : components)
        if (c) RunEndCallbacks(c.get());
    }
  }
  root->transform()->DetachForDestruction();
  // Free children first.
  std::vector<GameObject*> order{root};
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
  // Rounds: OnDestroy may ask for more destruction, which goes in this frame too.
  while (!pending_destroy_.empty()) {
    WorldLock lock(*this);  // its end frees what was queued
    std::vector<Ref<Object>> pending;
    pending.swap(pending_destroy_);
    for (auto& ref : pending) {
      Object* o = ref.get();
      if (auto* go = dynamic_cast<GameObject*>(o); go && !go->dying_) {
        go->dying_ = true;
        destroy_queue_.emplace_back(o);
      } else if (auto* c = dynamic_cast<Component*>(o); c && !c->dying_) {
        c->dying_ = true;
        destroy_queue_.emplace_back(o);
      }
    }
  }
}

size_t Runtime::HookEntries() const {
  size_t n = 0;
  for (const auto& list : hook_calls_) n += list.size();
  return n;
}

void Runtime::Compact() {
  if (locked()) return;  // a walk is under way; the end of the frame compacts
  // The lists close up once a quarter of them is holes: renumbering touches every object and
  // component, which a frame that merely destroyed a coin should not pay for.
  if ((objects_.size() - live_objects_) * 4 < objects_.size() &&
      (calls_.size() - live_components_) * 4 < calls_.size() &&
      hook_holes_ * 4 < HookEntries())
    return;
  std::erase(objects_, nullptr);
  for (size_t i = 0; i < objects_.size(); ++i)
    objects_[i]->object_index_ = static_cast<uint32_t>(i);
  std::erase(calls_, nullptr);
  for (size_t i = 0; i < calls_.size(); ++i) calls_[i]->call_index_ = static_cast<uint32_t>(i);
  for (auto& [type, list] : calls_by_type_) {
    std::erase(list, nullptr);
    for (size_t i = 0; i < list.size(); ++i) list[i]->type_index_ = static_cast<uint32_t>(i);
  }
  for (int h = 0; h < Component::kHookCount; ++h) {
    auto& list = hook_calls_[h];
    auto& asleep = hook_asleep_[h];
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i]) {
        list[kept] = list[i];
        asleep[kept] = asleep[i];
        list[kept]->hook_index_[h] = static_cast<uint32_t>(kept);
        ++kept;
      }
    list.resize(kept);
    asleep.resize(kept);
  }
  hook_holes_ = 0;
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
  {
    WorldLock lock(*this);  // the old scene goes before the loader runs, unless a walk is on
    for (GameObject* root : RootObjects())
      if (!root->persistent_) DestroyNow(root);
    FlushDestroyed();
  }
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
  WorldLock lock(*runtime_);
  for (auto& ref : batch)
    if (Component* c = ref.get())
      if (c->gameObject()->activeInTree()) runtime_->WakeNow(c);
}

}  // namespace fg
