#pragma once
// The animation model: what a character is playing, without any skeleton.
//
// Each layer plays one named state at a time; Play starts it at a normalised time (0 is the
// beginning, 1 one whole clip length). A state plays the clip of the same name in the
// controller, or lasts one second when there is none. Layers exist from 0 up to kMaxLayers − 1;
// layer 0 has weight 1, the others 0 until set. Bool and int parameters are stored for the
// viewers to read (walking, carrying, seat pose); names never set read as false and 0.
// A disabled animator keeps its states but their time stands still.
//
// Without events to deliver an animator rests between frames (Component::SleepHooks): its
// states' time is brought up to date when read or changed, by the same steps per frame it
// would have taken awake, so what it reads is exactly the same. A speed set while it rests
// counts from the next Play or read; a receiver set while it rests needs WakeHooks().
//
// A humanoid body names its bones: the bone of HumanBodyBones::RightHand is the first object
// named "RightHand" below the animator's object (depth first), and so on for the others.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/scene/component.h"

namespace fg {

// A call made by name when a state's time passes `time` seconds into its clip.
struct AnimationEvent {
  std::string functionName;
  float time = 0.0f;
  void VisitFields(FieldVisitor& v);
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;  // seconds
  bool loop = true;
  std::vector<AnimationEvent> events;
  void VisitFields(FieldVisitor& v);
};

struct AnimatorController {
  std::vector<AnimationClip> animationClips;
  // The first clip with that name, or null.
  AnimationClip* FindClip(const std::string& name);
  void VisitFields(FieldVisitor& v);
};

struct AnimatorStateInfo {
  std::string name;  // empty when the layer plays nothing
  float normalizedTime = 0.0f;
  float length = 1.0f;
  bool loop = true;
  bool IsName(const std::string& n) const { return name == n; }
};

enum class HumanBodyBones : int32_t { Hips = 0, Head = 1, LeftHand = 2, RightHand = 3 };
const char* ToString(HumanBodyBones bone);

class Animator final : public Component {
 public:
  static constexpr int32_t kMaxLayers = 8;

  AnimatorController controller;
  float speed = 1.0f;
  // Receives the animation events as they come due, during the animator's Update.
  std::function<void(const AnimationEvent&)> eventReceiver;

  void Play(const std::string& stateName, int32_t layer = 0, float normalizedTime = 0.0f);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layer) const;

  // A parameter's name as a small number, the same in every animator and runtime: code that
  // sets a parameter every frame looks its id up once and sets by id.
  static int32_t ParameterId(std::string_view name);
  void SetBool(const std::string& name, bool value) { SetBool(ParameterId(name), value); }
  void SetBool(int32_t id, bool value) { Set(bools_, id, value ? 1 : 0); }
  bool GetBool(const std::string& name) const { return GetBool(ParameterId(name)); }
  bool GetBool(int32_t id) const { return Get(bools_, id) != 0; }
  void SetInt(const std::string& name, int32_t value) { SetInt(ParameterId(name), value); }
  void SetInt(int32_t id, int32_t value) { Set(ints_, id, value); }
  int32_t GetInt(const std::string& name) const { return GetInt(ParameterId(name)); }
  int32_t GetInt(int32_t id) const { return Get(ints_, id); }
  void SetLayerWeight(int32_t layer, float weight);
  float GetLayerWeight(int32_t layer) const;
  int32_t layerCount() const { return static_cast<int32_t>(layers_.size()); }

  // The bone's object, or null when the body has no object of that name.
  Transform* GetBoneTransform(HumanBodyBones bone) const;

  // Every layer starts its first state again from the beginning.
  void Rebind();

  void Update() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  // Adds the frames passed while resting, each of the length it rested with.
  void CatchUp() const;
  bool HasEvents() const;
  struct Layer {
    std::string state;
    std::string firstState;  // the first state played, where Rebind returns
    float normalizedTime = 0.0f;
    float weight = 0.0f;
  };
  // The layer, created when in range; null (with a warning) otherwise.
  Layer* LayerAt(int32_t layer, const char* what);
  void Advance(Layer& layer, float dt);

  mutable std::vector<Layer> layers_ = std::vector<Layer>(1, Layer{{}, {}, 0.0f, 1.0f});
  // While resting: the frames updated when it fell asleep, and each frame's step (scaled by
  // speed); -1 when awake.
  mutable int64_t rest_from_ = -1;
  float rest_dt_ = 0.0f;
  // Parameters set so far, by id in the order first set; a character has a handful.
  struct Parameter {
    int32_t id;
    int32_t value;
  };
  static void Set(std::vector<Parameter>& list, int32_t id, int32_t value) {
    for (Parameter& p : list)
      if (p.id == id) {
        p.value = value;
        return;
      }
    list.push_back({id, value});
  }
  static int32_t Get(const std::vector<Parameter>& list, int32_t id) {
    for (const Parameter& p : list)
      if (p.id == id) return p.value;
    return 0;
  }
  std::vector<Parameter> bools_;
  std::vector<Parameter> ints_;
};

}  // namespace fg
