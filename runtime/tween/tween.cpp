/*
 * Shakes transforms along zigzag paths worked out in advance. Shake builds a list of offsets that
 * starts and ends at zero and queues it; AfterLateUpdate advances the queue, adds up the offsets
 * that share a target and property, and writes rest plus sum once for each such pair. Because the
 * write is absolute, whatever else set that property during the frame is overwritten while a shake
 * runs. Complete writes the bare rest value and drops the target's shakes.
 */
#include "runtime/tween/tween.h"

#include <algorithm>
#include <cmath>

namespace fg {
namespace {

constexpr float kEndSlack = 1e-5f;  // seconds

// A uniform height z and a uniform angle give directions spread evenly over the unit sphere;
// picking two uniform angles would crowd them at the poles.
Vector3 RandomDirection(ShakeRandom& random) {
  const float z = random.Range(-1.0f, 1.0f);
  const float phi = random.Range(0.0f, 2.0f * math::kPi);
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

// `dir` turned by up to `maxAngle` degrees about a random axis across it.
Vector3 Turn(Vector3 dir, float maxAngle, ShakeRandom& random) {
  const float angle = random.Range(-maxAngle, maxAngle);
  Vector3 axis = Vector3::Cross(dir, RandomDirection(random)).normalized();
  // The cross product is zero when the random direction lies along `dir`. Up is tried next, and
  // right serves when `dir` is itself vertical.
  if (axis == Vector3::zero()) axis = Vector3::Cross(dir, Vector3::up()).normalized();
  if (axis == Vector3::zero()) axis = Vector3::right();
  return (Quaternion::AroundAxis(angle, axis) * dir).normalized();
}

}  // namespace

TweenId Tweens::Shake(Transform* target, ShakeKind kind, const ShakeSettings& settings) {
  // Written as a negated comparison so that a NaN duration is turned away as well; OffsetAt
  // divides by the duration.
  if (!target || !(settings.duration > 0.0f)) return 0;
  Running s;
  s.id = next_id_++;
  s.target = target;
  s.kind = kind;
  s.duration = settings.duration;
  s.snapping = settings.snapping && kind == ShakeKind::Position;

  // Join the rest value of shakes already running on the same property.
  auto running = std::find_if(shakes_.begin(), shakes_.end(), [&](const Running& o) {
    return o.target.get() == target && o.kind == kind;
  });
  // The transform's present value already contains the running shakes' offset, so reading it as
  // rest would leave the target displaced once they end.
  if (running != shakes_.end()) {
    s.rest = running->rest;
    s.rest_rotation = running->rest_rotation;
  } else if (kind == ShakeKind::Scale) {
    s.rest = target->localScale();
  } else if (kind == ShakeKind::Position) {
    s.rest = target->localPosition();
  } else {
    s.rest_rotation = target->localRotation();
  }

  // For example, vibrato 10 over 0.5 s gives 5 segments. The minimum of 2 leaves room for one
  // offset between the two zeros, even with a zero or negative vibrato.
  const int32_t n =
      std::max(2, math::RoundHalfEven(static_cast<float>(settings.vibrato) * s.duration));
  const float strength = std::fabs(settings.strength);
  const float randomness = math::Clamp(settings.randomness, 0.0f, 180.0f);
  s.points.reserve(static_cast<size_t>(n) + 1);
  s.points.push_back(Vector3::zero());
  Vector3 dir = RandomDirection(random_);
  for (int32_t i = 1; i < n; ++i) {
    // With n = 10 and fadeOut, the first offset has 0.9 of the strength and the last 0.1.
    const float share = settings.fadeOut ? static_cast<float>(n - i) / n : 1.0f;
    s.points.push_back(dir * (strength * share));
    dir = Turn(-dir, randomness, random_);
  }
  s.points.push_back(Vector3::zero());
  const TweenId id = s.id;
  shakes_.push_back(std::move(s));
  return id;
}

Vector3 Tweens::OffsetAt(const Running& s) {
  const size_t segments = s.points.size() - 1;
  // For example, 10 segments a quarter of the way through give u = 2.5: halfway between points 2
  // and 3.
  const float u = math::ClampUnit(s.elapsed / s.duration) * static_cast<float>(segments);
  // At the end u equals the segment count; holding k one lower keeps k + 1 inside the list and
  // lands exactly on the last point.
  const size_t k = std::min(static_cast<size_t>(u), segments - 1);
  return Vector3::LerpUnbounded(s.points[k], s.points[k + 1], u - static_cast<float>(k));
}

void Tweens::Write(const Running& lead, Vector3 sum) {
  Transform* t = lead.target.get();
  if (!t) return;
  switch (lead.kind) {
    case ShakeKind::Scale:
      t->set_localScale(lead.rest + sum);
      break;
    case ShakeKind::Position:
      // Rounds the summed offset, not the position, so a rest value with a fraction keeps it. The
      // lead's flag decides for the whole group.
      if (lead.snapping) sum = {std::round(sum.x), std::round(sum.y), std::round(sum.z)};
      t->set_localPosition(lead.rest + sum);
      break;
    case ShakeKind::Rotation:
      t->set_localRotation(lead.rest_rotation * Quaternion::Euler(sum));
      break;
  }
}

int32_t Tweens::Complete(Transform* target) {
  if (!target) return 0;
  // One flag per ShakeKind. Shakes of one kind on a target share a rest value, so writing the
  // first of them restores the property.
  bool seen[3] = {false, false, false};
  for (size_t i = 0; i < shakes_.size(); ++i) {
    const Running& s = shakes_[i];
    auto& kind_seen = seen[static_cast<int32_t>(s.kind)];
    if (s.target.get() != target || kind_seen) continue;
    kind_seen = true;
    Write(s, Vector3::zero());
  }
  const size_t before = shakes_.size();
  std::erase_if(shakes_, [target](const Running& s) { return s.target.get() == target; });
  return static_cast<int32_t>(before - shakes_.size());
}

bool Tweens::IsPlaying(TweenId id) const {
  return std::any_of(shakes_.begin(), shakes_.end(),
                     [id](const Running& s) { return s.id == id && s.target; });
}

bool Tweens::IsTweening(const Transform* target) const {
  return target && std::any_of(shakes_.begin(), shakes_.end(),
                               [target](const Running& s) { return s.target.get() == target; });
}

void Tweens::AfterLateUpdate(float dt) {
  if (shakes_.empty()) return;
  for (Running& s : shakes_) {
    s.elapsed += dt;
    // Frame times summed in float fall just short of a whole duration (60 × 1/60 < 1).
    if (s.duration - s.elapsed < kEndSlack) s.elapsed = s.duration;
  }
  // Each target and property is written once, from the first of its shakes, with the sum of
  // all their offsets.
  groups_.clear();
  for (size_t i = 0; i < shakes_.size(); ++i) {
    const Running& s = shakes_[i];
    Transform* t = s.target.get();
    if (!t) continue;
    // An existing entry is left as it is, so the lead stays the earliest started shake of the
    // group.
    auto [it, fresh] = groups_.try_emplace(GroupKey{t, s.kind}, Group{i, Vector3::zero()});
    it->second.sum += OffsetAt(s);
  }
  // Must come before the erase below: the leads are indices into shakes_, and a finished shake
  // still has its closing zero offset to write.
  for (const auto& [key, group] : groups_) Write(shakes_[group.lead], group.sum);
  std::erase_if(shakes_, [](const Running& s) { return !s.target || s.elapsed >= s.duration; });
}

void Tweens::EndOfFrame() {
  std::erase_if(shakes_, [](const Running& s) { return !s.target; });
}

}  // namespace fg
