/*
 * Turns each ParkView into a message in two halves: a JSON text with what was added, changed or
 * removed since the last one, and a binary block with the transforms that differ. Encode compares
 * the view with what it last sent, remembered by node and by cell and for the HUD and the camera,
 * and updates that memory as it goes. A snapshot therefore builds on the ones before it, and they
 * have to be applied in order. After Restart or on a new level the memory is emptied first, so
 * that snapshot carries the whole view.
 */
#include "server/snapshot_encoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace fg {
namespace {

constexpr uint8_t kTransformsTag = 0x54;
// One bit each, combined in the first byte of an entry; the parts follow in this same order. A
// short move with a yaw turn has flags 1 + 4 = 5 and takes 1 + 3 + 2 = 6 bytes.
constexpr uint8_t kDelta = 1, kAbsolute = 2, kYaw = 4, kQuaternion = 8, kScale = 16;
// A rotation whose x and z parts are below this is a turn about +y.
constexpr float kYawOnly = 1e-4f;

void Put8(std::string& out, uint8_t v) { out.push_back(static_cast<char>(v)); }
void Put16(std::string& out, uint16_t v) {
  // Low byte first on any machine, so Put32 of 0x12345678 gives 78 56 34 12.
  Put8(out, static_cast<uint8_t>(v));
  Put8(out, static_cast<uint8_t>(v >> 8));
}
void Put32(std::string& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v));
  Put16(out, static_cast<uint16_t>(v >> 16));
}
void PutFloat(std::string& out, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  Put32(out, bits);
}
void PutVarint(std::string& out, uint32_t v) {
  while (v >= 0x80) {
    // Seven bits to a byte, low ones first, with the top bit set on all but the last: 300 becomes
    // 0xAC 0x02.
    Put8(out, static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  Put8(out, static_cast<uint8_t>(v));
}

int32_t Quantise(float v) {
  const double q = std::round(static_cast<double>(v) * SnapshotEncoder::kUnitsPerStep);
  // Clamped before the cast, since converting a double outside the int32 range is undefined.
  return static_cast<int32_t>(std::clamp(q, -2147483647.0, 2147483647.0));
}

std::string Str(std::string_view s) { return nlohmann::json(std::string(s)).dump(); }

// "x.xxx" with at most three decimals, for the camera.
std::string Num(float v) {
  const nlohmann::json n = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
  return n.dump();
}

// The JSON record of a node: identity, model and state.
void AppendRecord(std::string& out, const ViewNode& n) {
  if (!out.empty()) out += ',';
  out += "{\"id\":" + std::to_string(n.id) + ",\"parent\":" + std::to_string(n.parent) +
         ",\"kind\":" + Str(n.kind);
  if (!n.mesh.empty()) out += ",\"mesh\":" + Str(n.mesh);
  if (!n.material.empty()) out += ",\"material\":" + Str(n.material);
  if (!n.state.empty()) out += ',' + n.state;
  out += '}';
}

}  // namespace

void SnapshotEncoder::Restart() { restart_ = true; }

Snapshot SnapshotEncoder::Encode(const ParkView& view) {
  Snapshot out;
  out.full = restart_ || view.level != level_;
  restart_ = false;
  level_ = view.level;
  if (out.full) {
    sent_.clear();
    cells_.clear();
    hud_ = nlohmann::json::object();
    camera_.clear();
  }
  out.seq = ++seq_;
  ++pass_;

  std::string added, changed;
  std::vector<std::pair<uint32_t, std::string>> moves;
  for (const ViewNode& n : view.nodes) {
    auto [it, isNew] = sent_.try_emplace(n.id);
    Sent& s = it->second;
    s.seen = pass_;
    // A transform is relative to its parent, so a new parent makes the remembered position useless
    // as a base; the node's transform is sent whole, with an absolute position.
    const bool reparented = !isNew && s.parent != n.parent;
    if (isNew) {
      AppendRecord(added, n);
    } else if (reparented || s.kind != n.kind || s.mesh != n.mesh || s.material != n.material ||
               s.state != n.state) {
      AppendRecord(changed, n);
    }
    if (isNew || reparented || s.kind != n.kind) {
      s.kind = n.kind;
      s.parent = n.parent;
      s.mesh = n.mesh;
      s.material = n.material;
      s.state = n.state;
    } else {
      if (s.mesh != n.mesh) s.mesh = n.mesh;
      if (s.material != n.material) s.material = n.material;
      if (s.state != n.state) s.state = n.state;
    }

    const int32_t p[3] = {Quantise(n.position.x), Quantise(n.position.y), Quantise(n.position.z)};
    Quaternion q = n.rotation;
    // Otherwise a mere change of sign would differ from the stored numbers and be sent as a turn.
    if (q.w < 0.0f) q = Quaternion(-q.x, -q.y, -q.z, -q.w);  // the same turn, w ≥ 0
    const bool yawOnly = std::fabs(q.x) < kYawOnly && std::fabs(q.z) < kYawOnly;
    uint16_t yaw = 0;
    int16_t quat[4] = {0, 0, 0, 0};
    if (yawOnly) {
      double degrees = 2.0 * std::atan2(static_cast<double>(q.y), static_cast<double>(q.w)) *
                       180.0 / 3.14159265358979323846;
      if (degrees < 0.0) degrees += 360.0;
      // A full turn maps onto 65536 steps: 90 degrees give 16384, and -90 becomes 270, which gives
      // 49152. 359.999 degrees round up to 65536, and the mask brings that back to 0.
      yaw = static_cast<uint16_t>(static_cast<uint32_t>(std::lround(degrees / 360.0 * 65536.0)) & 0xffff);
    } else {
      const float parts[4] = {q.x, q.y, q.z, q.w};
      for (int i = 0; i < 4; ++i)
        quat[i] = static_cast<int16_t>(std::lround(std::clamp(parts[i], -1.0f, 1.0f) * 32767.0f));
    }
    const float scale[3] = {n.scale.x, n.scale.y, n.scale.z};
    const bool whole = isNew || reparented;
    // Compared with the rounded values last sent, not with the last view, so a slow drift is sent
    // once it crosses a step and rounding errors do not build up.
    const bool moved = std::memcmp(p, s.position, sizeof p) != 0;
    const bool turned = yawOnly != s.yawOnly || (yawOnly ? yaw != s.yaw
                                                         : std::memcmp(quat, s.quaternion, sizeof quat) != 0);
    const bool scaled = std::memcmp(scale, s.scale, sizeof scale) != 0;
    if (whole || moved || turned || scaled) {
      std::string entry;
      uint8_t flags = 0;
      int32_t d[3] = {p[0] - s.position[0], p[1] - s.position[1], p[2] - s.position[2]};
      // Each difference has to fit a signed byte: from 1000 to 1120 goes out as 120, while from
      // 1000 to 1200 sends the absolute position.
      const bool small = !whole && std::abs(d[0]) <= 127 && std::abs(d[1]) <= 127 && std::abs(d[2]) <= 127;
      if (whole || moved) flags |= small ? kDelta : kAbsolute;
      if (whole || turned) flags |= yawOnly ? kYaw : kQuaternion;
      if (whole || scaled) flags |= kScale;
      Put8(entry, flags);
      if (flags & kDelta)
        for (int32_t v : d) Put8(entry, static_cast<uint8_t>(static_cast<int8_t>(v)));
      if (flags & kAbsolute)
        for (int32_t v : p) Put32(entry, static_cast<uint32_t>(v));
      if (flags & kYaw) Put16(entry, yaw);
      if (flags & kQuaternion)
        for (int16_t v : quat) Put16(entry, static_cast<uint16_t>(v));
      if (flags & kScale)
        for (float v : scale) PutFloat(entry, v);
      moves.emplace_back(n.id, std::move(entry));
      std::memcpy(s.position, p, sizeof p);
      s.yawOnly = yawOnly;
      s.yaw = yaw;
      std::memcpy(s.quaternion, quat, sizeof quat);
      std::memcpy(s.scale, scale, sizeof scale);
    }
  }
  std::string removed;
  for (auto it = sent_.begin(); it != sent_.end();) {
    // The loop above stamped the nodes of this view with the current pass; an older stamp means
    // the node has left.
    if (it->second.seen == pass_) {
      ++it;
      continue;
    }
    if (!removed.empty()) removed += ',';
    removed += std::to_string(it->first);
    it = sent_.erase(it);
  }

  std::string cells;
  for (const ViewCell& c : view.cells) {
    auto [it, isNew] = cells_.try_emplace(c.key);
    if (!isNew && it->second.kind == c.kind && it->second.open == c.open) continue;
    it->second = {c.kind, c.open};
    if (!cells.empty()) cells += ',';
    cells += "{\"key\":" + Str(c.key) + ",\"x\":" + std::to_string(c.x) +
             ",\"z\":" + std::to_string(c.z) + ",\"kind\":" + Str(c.kind) +
             ",\"open\":" + (c.open ? "true" : "false") + "}";
  }

  // The patch works on top-level keys: a changed one is sent whole and a vanished one as null.
  // From {a:1, b:2} to {a:1, c:3} it is {b:null, c:3}.
  nlohmann::json hud = nlohmann::json::object();
  for (const auto& [key, value] : view.hud.items())
    if (!hud_.contains(key) || hud_[key] != value) hud[key] = value;
  for (const auto& [key, value] : hud_.items())
    if (!view.hud.contains(key)) hud[key] = nullptr;
  hud_ = view.hud;

  std::string camera;
  if (view.hasCamera) {
    const Vector3& c = view.cameraPosition;
    const Quaternion& r = view.cameraRotation;
    camera = "{\"p\":[" + Num(c.x) + "," + Num(c.y) + "," + Num(c.z) + "],\"q\":[" + Num(r.x) +
             "," + Num(r.y) + "," + Num(r.z) + "," + Num(r.w) + "],\"fov\":" + Num(view.cameraFov) + "}";
  }

  std::string& j = out.json;
  j = "{\"type\":\"snapshot\",\"v\":" + std::to_string(kProtocol) + ",\"seq\":" +
      std::to_string(out.seq) + ",\"full\":" + (out.full ? "true" : "false") +
      ",\"time\":" + nlohmann::json(std::round(view.time * 1000.0) / 1000.0).dump() +
      ",\"frame\":" + std::to_string(view.frame) + ",\"level\":" + std::to_string(view.level);
  if (out.full || !cells.empty()) j += ",\"cells\":[" + cells + "]";
  if (out.full || !added.empty()) j += ",\"added\":[" + added + "]";
  if (!changed.empty()) j += ",\"changed\":[" + changed + "]";
  if (!removed.empty()) j += ",\"removed\":[" + removed + "]";
  if (out.full || !hud.empty()) j += ",\"hud\":" + hud.dump();
  if (!camera.empty() && (out.full || camera != camera_)) j += ",\"camera\":" + camera;
  // Stored even when empty, so a camera that comes back is sent again though it has not moved.
  camera_ = camera;
  j += '}';

  // In rising order the gaps between ids cannot be negative, and small ones take one byte: 5, 7,
  // 300 are written as 5, 2, 293.
  std::sort(moves.begin(), moves.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string& b = out.binary;
  Put8(b, kTransformsTag);
  Put8(b, static_cast<uint8_t>(kProtocol));
  Put16(b, 0);  // no flags yet
  // The same number as in the JSON, so the two halves can be matched.
  Put32(b, out.seq);
  uint32_t previous = 0;
  for (const auto& [id, entry] : moves) {
    PutVarint(b, id - previous);
    previous = id;
    b += entry;
  }
  return out;
}

}  // namespace fg
