#pragma once
// Short decaying shakes of an object's local scale, position or rotation (Euler degrees).
//
// A shake of `duration` seconds moves through round(vibrato × duration) segments (at least 2):
// from rest to a random offset of length `strength`, then each time about back across, turned
// away by a random angle of up to `randomness` degrees (0: straight back and forth along one
// line; 180: any direction), and finally back to rest. With `fadeOut` the offsets shrink
// evenly to nothing; without it they keep their length. Offsets are in scale units, world units
// or degrees.
//
// Shakes advance with the scaled frame time after the frame's late updates, and end exactly at
// rest. Shakes running together on the same object and property add their offsets to one
// rest value, so overlapping shakes never leave it displaced. Complete(target) ends a target's
// shakes at once, at rest. A destroyed target's shakes are dropped.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "runtime/core/vector3.h"
#include "runtime/scene/runtime.h"
#include "runtime/scene/transform.h"
#include "runtime/tween/shake_random.h"

namespace fg {

enum class ShakeKind : int32_t { Scale = 0, Position = 1, Rotation = 2 };

struct ShakeSettings {
  float duration = 1.0f;
  float strength = 1.0f;
  int32_t vibrato = 10;
  float randomness = 90.0f;
  bool fadeOut = true;
  // Position only: offsets rounded to whole units.
  bool snapping = false;
};

using TweenId = uint64_t;

class Tweens : public RuntimeSystem {
 public:
  explicit Tweens(Runtime& /*runtime*/) {}
  static Tweens& current() { return Runtime::Current()->system<Tweens>(); }

  // Starts a shake; 0 (nothing started) for a missing target or a duration not above 0.
  TweenId Shake(Transform* target, ShakeKind kind, const ShakeSettings& settings);
  // Ends every shake of `target` at rest; the number ended.
  int32_t Complete(Transform* target);
  bool IsPlaying(TweenId id) const;
  bool IsTweening(const Transform* target) const;
  size_t playingCount() const { return shakes_.size(); }
  void Seed(uint64_t seed) { random_.Seed(seed); }

  void AfterLateUpdate(float dt) override;
  // Drops the shakes of objects destroyed this frame.
  void EndOfFrame() override;

 private:
  struct Running {
    TweenId id;
    Ref<Transform> target;
    ShakeKind kind;
    float duration;
    float elapsed = 0.0f;
    bool snapping;
    Vector3 rest;                 // scale, position or Euler angles at rest
    Quaternion rest_rotation;     // rotation shakes turn from this
    std::vector<Vector3> points;  // offsets from rest, first and last zero
  };
  static Vector3 OffsetAt(const Running& s);
  // Sets the lead shake's property to its rest value plus `sum`.
  static void Write(const Running& lead, Vector3 sum);

  struct GroupKey {
    const Transform* target;
    ShakeKind kind;
    bool operator==(const GroupKey&) const = default;
  };
  struct GroupHash {
    size_t operator()(const GroupKey& k) const {
      return std::hash<const void*>()(k.target) * 3u + static_cast<size_t>(k.kind);
    }
  };
  struct Group {
    size_t lead;
    Vector3 sum;
  };

  std::vector<Running> shakes_;                            // in start order
  std::unordered_map<GroupKey, Group, GroupHash> groups_;  // scratch of AfterLateUpdate
  TweenId next_id_ = 1;
  ShakeRandom random_;
};

// The current runtime's shakes, in the form game code calls them.
struct Tween {
  static TweenId ShakeScale(Transform* t, float duration, float strength, int32_t vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true) {
    return Tweens::current().Shake(t, ShakeKind::Scale,
                                   {duration, strength, vibrato, randomness, fadeOut, false});
  }
  static TweenId ShakePosition(Transform* t, float duration, float strength, int32_t vibrato = 10,
                               float randomness = 90.0f, bool snapping = false,
                               bool fadeOut = true) {
    return Tweens::current().Shake(t, ShakeKind::Position,
                                   {duration, strength, vibrato, randomness, fadeOut, snapping});
  }
  static TweenId ShakeRotation(Transform* t, float duration, float strength, int32_t vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true) {
    return Tweens::current().Shake(t, ShakeKind::Rotation,
                                   {duration, strength, vibrato, randomness, fadeOut, false});
  }
  static int32_t Complete(Transform* t) { return Tweens::current().Complete(t); }
};

}  // namespace fg
