/*
 * Moves each layer's state time forward, sends clip events as that time passes them, and puts the
 * component to sleep when there are none to deliver. During sleep rest_from_ and rest_dt_ hold
 * what is needed to replay the skipped frames. Code that reads or changes a state or its time must
 * therefore call CatchUp first. Sleeping, waking and disabling all work by setting rest_from_.
 */
#include "runtime/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

#include "runtime/core/log.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

namespace {
// The is_transparent tag, with std::equal_to<>, lets ParameterId look up a string_view without
// building a std::string.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
}  // namespace

void AnimationEvent::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, functionName);
  FG_FIELD(v, time);
}

void AnimationClip::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, name);
  FG_FIELD(v, length);
  FG_FIELD(v, loop);
  FG_FIELD(v, events);
}

void AnimatorController::VisitFields(FieldVisitor& v) { FG_FIELD(v, animationClips); }

// The pointer goes into animationClips, so adding or removing clips can invalidate it.
AnimationClip* AnimatorController::FindClip(const std::string& name) {
  for (AnimationClip& clip : animationClips)
    if (clip.name == name) return &clip;
  return nullptr;
}

Animator::Layer* Animator::LayerAt(int32_t layer, const char* what) {
  if (layer < 0 || layer >= kMaxLayers) {
    Log::Warning("Animator on '" + name() + "': " + what + " on layer " + std::to_string(layer) +
                 ", which does not exist (layers 0 to " + std::to_string(kMaxLayers - 1) + ")");
    return nullptr;
  }
  // Play on layer 2 of a one-layer animator also creates layer 1, with no state and weight 0.
  // Growing can move the layers, so a Layer pointer must not be kept across this call.
  if (layer >= layerCount()) layers_.resize(static_cast<size_t>(layer) + 1);
  return &layers_[static_cast<size_t>(layer)];
}

void Animator::Play(const std::string& stateName, int32_t layer, float normalizedTime) {
  // The frames rested so far belong to the old state; left pending, they would be added to the new
  // state's time.
  CatchUp();
  Layer* l = LayerAt(layer, "Play");
  if (!l) return;
  if (l->firstState.empty()) l->firstState = stateName;
  l->state = stateName;
  l->normalizedTime = normalizedTime;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layer) const {
  AnimatorStateInfo info;
  // A layer not yet created reads as the default info; unlike LayerAt, reading neither creates it
  // nor warns.
  if (layer < 0 || layer >= layerCount()) return info;
  CatchUp();
  const Layer& l = layers_[static_cast<size_t>(layer)];
  info.name = l.state;
  info.normalizedTime = l.normalizedTime;
  if (const AnimationClip* clip = const_cast<AnimatorController&>(controller).FindClip(l.state)) {
    info.length = clip->length;
    info.loop = clip->loop;
  }
  return info;
}

int32_t Animator::ParameterId(std::string_view name) {
  // Shared by the runtimes of every thread; ids only ever grow.
  static std::mutex lock;
  static std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>> ids;
  const std::scoped_lock hold(lock);
  if (auto it = ids.find(name); it != ids.end()) return it->second;
  // The size before insertion is the next free id: with two names known, the third gets 2.
  const auto id = static_cast<int32_t>(ids.size());
  ids.emplace(std::string(name), id);
  return id;
}

void Animator::SetLayerWeight(int32_t layer, float weight) {
  // No CatchUp is needed, as the weight plays no part in a state's time.
  if (Layer* l = LayerAt(layer, "SetLayerWeight")) l->weight = weight;
}

float Animator::GetLayerWeight(int32_t layer) const {
  if (layer < 0 || layer >= layerCount()) return 0.0f;
  return layers_[static_cast<size_t>(layer)].weight;
}

const char* ToString(HumanBodyBones bone) {
  switch (bone) {
    case HumanBodyBones::Hips:
      return "Hips";
    case HumanBodyBones::Head:
      return "Head";
    case HumanBodyBones::LeftHand:
      return "LeftHand";
    case HumanBodyBones::RightHand:
      return "RightHand";
  }
  return "";
}

namespace {
// A child is tested before its own subtree, and that subtree is finished before the next sibling.
// A deep match in the first branch thus beats a shallow one in the second.
Transform* FindBelow(Transform* t, std::string_view name) {
  for (Transform* child : t->children()) {
    if (child->gameObject()->name() == name) return child;
    if (Transform* found = FindBelow(child, name)) return found;
  }
  return nullptr;
}
}  // namespace

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
  return FindBelow(const_cast<Animator*>(this)->transform(), ToString(bone));
}

void Animator::Rebind() {
  // Settles the rested frames first, or they would be added to the restarted states.
  CatchUp();
  for (Layer& l : layers_) {
    l.state = l.firstState;
    l.normalizedTime = 0.0f;
  }
}

void Animator::Update() {
  // Woken after its place in a frame's walk, that frame is made up for here too.
  CatchUp();
  // Marks the animator awake, so the step taken by Advance below is not also counted as a rested
  // frame.
  rest_from_ = -1;
  const float dt = Time::deltaTime() * speed;
  // A zero or negative step moves nothing. The loop goes by index because an event receiver may
  // call Play and grow layers_.
  if (dt > 0.0f)
    for (size_t i = 0; i < layers_.size(); ++i) Advance(layers_[i], dt);
  if (eventReceiver && HasEvents()) return;
  // If the count is 10 during this Update, rest_from_ becomes 11, and a read at count 14 adds 3
  // steps.
  rest_from_ = Runtime::Current()->framesUpdated() + 1;  // this frame is done
  rest_dt_ = dt;
  SleepHooks(kUntilWoken, true);
}

void Animator::OnDisable() {
  // Time stands still from here.
  CatchUp();
  // With -1 the frames spent disabled are not made up later.
  rest_from_ = -1;
  WakeHooks();
}

bool Animator::HasEvents() const {
  for (const AnimationClip& clip : controller.animationClips)
    if (!clip.events.empty()) return true;
  return false;
}

// It is const so that the getters can call it; layers_ and rest_from_ are mutable for that reason.
void Animator::CatchUp() const {
  if (rest_from_ < 0) return;
  const Runtime* runtime = gameObject()->runtime();
  const int64_t frames = runtime->framesUpdated() - rest_from_;
  if (frames > 0 && rest_dt_ > 0.0f) {
    for (Layer& layer : layers_) {
      if (layer.state.empty()) continue;
      const AnimationClip* clip = const_cast<AnimatorController&>(controller).FindClip(layer.state);
      const float length = clip && clip->length > 0.0f ? clip->length : 1.0f;
      // One addition per frame instead of a single multiplication, so that float rounding builds
      // up just as it does in Advance.
      for (int64_t i = 0; i < frames; ++i) layer.normalizedTime = layer.normalizedTime + rest_dt_ / length;
    }
  }
  // The maximum matters for a read later in the frame that fell asleep: with count 10 and
  // rest_from_ 11, going back to 10 would count that frame twice.
  rest_from_ = std::max(rest_from_, runtime->framesUpdated());
}

void Animator::Advance(Layer& layer, float dt) {
  if (layer.state.empty()) return;
  const AnimationClip* clip = controller.FindClip(layer.state);
  const float length = clip && clip->length > 0.0f ? clip->length : 1.0f;
  const float from = layer.normalizedTime;
  const float to = from + dt / length;
  // Stored before events go out, and layer is not touched afterwards: a receiver's Play may move
  // the layers or set a new time that must stand.
  layer.normalizedTime = to;
  if (!clip || clip->events.empty() || !eventReceiver) return;
  // Events due in [from, to): every pass of a looping clip, the first pass of another. A
  // receiver may edit the controller, so the clip is copied first.
  const AnimationClip playing = *clip;
  for (const AnimationEvent& e : playing.events) {
    const float at = e.time / length;
    if (!playing.loop) {
      if (at >= from && at < to) eventReceiver(e);
      continue;
    }
    // The first pass is the smallest whole number that puts the event at or after from. Going from
    // 0.9 to 1.1, an event at 0 gets pass 1 and fires, while one at 0.5 would be due at 1.5 and
    // waits.
    for (float pass = std::ceil(from - at); pass + at < to; pass += 1.0f) eventReceiver(e);
  }
}

void Animator::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, controller);
  FG_FIELD(v, speed);
}

}  // namespace fg
