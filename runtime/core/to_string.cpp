// Readable forms of the core value types, for logs and dumps.
#include <cstdio>

#include "runtime/core/color.h"
#include "runtime/core/quaternion.h"

namespace fg {
namespace {
// snprintf ignores arguments the format does not use, so one helper serves two, three or four
// components. Text beyond 95 characters is cut off, which very large values can reach.
std::string Format(const char* fmt, float a, float b, float c = 0, float d = 0) {
  char buf[96];
  std::snprintf(buf, sizeof buf, fmt, a, b, c, d);
  return buf;
}
}  // namespace

std::string Vector2::ToString() const { return Format("(%.2f, %.2f)", x, y); }
std::string Vector3::ToString() const { return Format("(%.2f, %.2f, %.2f)", x, y, z); }
std::string Quaternion::ToString() const { return Format("(%.5f, %.5f, %.5f, %.5f)", x, y, z, w); }
std::string Color::ToString() const { return Format("RGBA(%.3f, %.3f, %.3f, %.3f)", r, g, b, a); }

Color Color::Lerp(Color p, Color q, float t) {
  // Clamping keeps the result between the two colours: white to clear at 0.25 gives 0.75 in all
  // four channels.
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
          p.a + (q.a - p.a) * t};
}

}  // namespace fg
