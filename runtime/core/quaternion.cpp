/*
 * Builds, blends and applies rotations stored as quaternions, assuming unit length wherever a
 * rotation is measured or applied. Because q and -q are the same rotation, the blending methods
 * flip one input when the dot product is negative, and Angle ignores its sign. Results that could
 * drift from unit length pass through Normalize, and degenerate input such as a zero axis gives
 * the identity.
 */
#include "runtime/core/quaternion.h"

#include <cmath>

namespace fg {

// Each factor holds the sine and cosine of half its angle: 90 degrees about y alone gives (0,
// 0.7071, 0, 0.7071).
Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  const float hx = xDeg * math::kDegToRad * 0.5f;
  const float hy = yDeg * math::kDegToRad * 0.5f;
  const float hz = zDeg * math::kDegToRad * 0.5f;
  Quaternion qx(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
  Quaternion qy(0.0f, std::sin(hy), 0.0f, std::cos(hy));
  Quaternion qz(0.0f, 0.0f, std::sin(hz), std::cos(hz));
  return qy * qx * qz;
}

Quaternion Quaternion::AroundAxis(float angleDeg, Vector3 axis) {
  Vector3 n = axis.normalized();
  if (n.squaredLength() == 0.0f) return identity();
  const float h = angleDeg * math::kDegToRad * 0.5f;
  const float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Normalize(Quaternion q) {
  float m = std::sqrt(Dot(q, q));
  if (m < math::kSmallestPositive) return identity();
  return {q.x / m, q.y / m, q.z / m, q.w / m};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.squaredLength() == 0.0f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  // Parallel vectors have a cross product near zero, which gives no usable right axis.
  if (r.squaredLength() < 1e-12f) {
    // Up and forward are parallel: turn the shortest way from +z.
    return RotationBetween(Vector3::forward(), f);
  }
  r = r.normalized();
  Vector3 u = Vector3::Cross(f, r);
  // Rotation matrix with columns r, u, f.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch takes the square root for a component that is large here, so the division by s
  // stays away from zero. No turn has trace 3, s = 4 and w = 1. A half turn about y has trace -1
  // and m11 = 1, so the third branch gives s = 4 and y = 1.
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Normalize(q);
}

Quaternion Quaternion::RotationBetween(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized();
  Vector3 b = to.normalized();
  float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return identity();
  // Opposite directions leave the axis open, so one perpendicular to a is chosen. Crossing with
  // right fails when a lies along x, and up then takes its place.
  if (d <= -1.0f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.squaredLength() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AroundAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // Normalising (cross, 1 + dot) halves the angle without trigonometry: at 90 degrees the cross
  // has length 1 and w is 1, so both become 0.7071.
  return Normalize({c.x, c.y, c.z, 1.0f + d});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::fabs(Dot(a, b));
  // Differences below about 0.16 degrees count as 0, which makes TurnToward return its target
  // outright.
  if (d > 1.0f - 1e-6f) return 0.0f;
  // The dot is the cosine of half the angle: 0.7071 gives 45 degrees, doubled to 90.
  return std::acos(std::min(d, 1.0f)) * 2.0f * math::kRadToDeg;
}

Quaternion Quaternion::SlerpUnbounded(Quaternion a, Quaternion b, float t) {
  float cosom = Dot(a, b);
  // Negating b keeps its rotation but makes the blend take the shorter way round.
  if (cosom < 0.0f) {
    cosom = -cosom;
    b = {-b.x, -b.y, -b.z, -b.w};
  }
  float s0, s1;
  // For nearly equal rotations sinom approaches 0, so plain linear weights replace the division.
  if (1.0f - cosom > 1e-6f) {
    float omega = std::acos(cosom);
    float sinom = std::sin(omega);
    s0 = std::sin((1.0f - t) * omega) / sinom;
    s1 = std::sin(t * omega) / sinom;
  } else {
    s0 = 1.0f - t;
    s1 = t;
  }
  return Normalize(
      {s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnbounded(a, b, math::ClampUnit(t));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = math::ClampUnit(t);
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Normalize(
      {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::TurnToward(Quaternion from, Quaternion to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  // Returning here also keeps the division below from dividing by zero.
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a step of 30, t is 1/3; a step of 90 or more gives 1 and does not
  // overshoot. A negative step makes t negative and turns away from the target.
  return SlerpUnbounded(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Vector3 Quaternion::eulerAngles() const {
  // Rotation matrix entries of the z-x-y decomposition R = Ry * Rx * Rz.
  const float r00 = 1.0f - 2.0f * (y * y + z * z);
  const float r01 = 2.0f * (x * y - w * z);
  const float r02 = 2.0f * (x * z + w * y);
  const float r12 = 2.0f * (y * z - w * x);
  const float r20 = 2.0f * (x * z - w * y);
  const float r21 = 2.0f * (y * z + w * x);
  const float r22 = 1.0f - 2.0f * (x * x + y * y);
  // cos(pitch) from two entries rather than asin(-r12): asin loses precision near +-90.
  const float cx = std::sqrt(r02 * r02 + r22 * r22);
  const float ex = std::atan2(-r12, cx);
  float ey, ez;
  // cx is the size of the pitch's cosine. Near 0, yaw and roll turn about the same axis and cannot
  // be told apart.
  if (cx > 1e-6f) {
    ey = std::atan2(r02, r22);
    // Roll from the entries of Ry(-yaw) * R, which stay well conditioned near gimbal lock
    // where r10 and r11 shrink to rounding noise.
    const float sy = std::sin(ey), cy = std::cos(ey);
    ez = std::atan2(sy * r21 - cy * r01, cy * r00 - sy * r20);
  } else {
    // Gimbal lock: put the whole turn into yaw.
    ey = std::atan2(-r20, r00);
    ez = 0.0f;
  }
  // Maps an angle into [0, 360): -90 becomes 270. A tiny negative angle plus 360 can round to
  // exactly 360, which the second test brings back to 0.
  auto wrap = [](float rad) {
    float d = std::fmod(rad * math::kRadToDeg, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d + 0.0f;  // -0 becomes +0
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

// Expands the rotation matrix and multiplies v by it, which holds for a unit quaternion; nothing
// is normalised here.
Vector3 Quaternion::operator*(Vector3 v) const {
  const float x2 = x * 2.0f, y2 = y * 2.0f, z2 = z * 2.0f;
  const float xx = x * x2, yy = y * y2, zz = z * z2;
  const float xy = x * y2, xz = x * z2, yz = y * z2;
  const float wx = w * x2, wy = w * y2, wz = w * z2;
  return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
          (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
          (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

}  // namespace fg
