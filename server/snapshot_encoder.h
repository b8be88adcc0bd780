#pragma once
// Turns park views into the snapshots one page receives: the first whole, then what changed
// since the last one encoded for it. A JSON text (objects added, changed and removed, cells,
// HUD, camera) and a binary frame of transforms (positions in 1/64 unit, as deltas where they
// fit), both numbered by `seq`. The format is web/PROTOCOL.md's.
//
// A snapshot the page has no room for is simply not encoded: the next one carries its changes.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/park_view.h"

namespace fg {

struct Snapshot {
  uint32_t seq = 0;
  bool full = false;
  std::string json;
  std::string binary;
};

class SnapshotEncoder {
 public:
  static constexpr int32_t kProtocol = 1;
  static constexpr float kUnitsPerStep = 64.0f;  // position resolution: 1/64 world unit

  // The next snapshot: whole for the first (or after Restart), else the changes.
  Snapshot Encode(const ParkView& view);
  // The next snapshot is whole again.
  void Restart();
  uint32_t seq() const { return seq_; }

 private:
  struct Sent {
    uint32_t parent = 0;
    std::string_view kind;
    std::string mesh, material, state;
    int32_t position[3] = {0, 0, 0};
    bool yawOnly = true;
    uint16_t yaw = 0;
    int16_t quaternion[4] = {0, 0, 0, 0};
    float scale[3] = {1.0f, 1.0f, 1.0f};
    uint32_t seen = 0;
  };
  struct SentCell {
    std::string_view kind;
    bool open = false;
  };

  std::unordered_map<uint32_t, Sent> sent_;
  std::unordered_map<std::string, SentCell> cells_;
  nlohmann::json hud_;
  std::string camera_;
  int32_t level_ = -1;
  uint32_t seq_ = 0;
  uint32_t pass_ = 0;
  bool restart_ = true;
};

}  // namespace fg
