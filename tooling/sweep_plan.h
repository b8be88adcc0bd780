#pragma once
// The runs of a balance sweep, in the order a local report plays and writes them: by tuning
// (the sweep file's order), then level, then seed. Shard I of N (I from 1) holds the runs
// I-1, I-1+N, I-1+2N...: strided, so every shard gets a share of every level's long runs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fg {

struct SweepPlan {
  static constexpr size_t kMaxRuns = 1000000;

  struct Run {
    int32_t level = 0;
    uint64_t seed = 0;
    std::string tuning;  // the tuning's id
  };
  std::vector<Run> runs;
  double seconds = 0;  // game time a run may take at most

  // Levels 1..levels, seeds 1..seeds for every tuning id.
  static SweepPlan Make(const std::vector<std::string>& tuningIds, int32_t levels, int32_t seeds,
                        double seconds);

  // One run a line, "LEVEL SEED TUNING".
  std::string Text() const;
  // Names this plan in shard files: the runs and their game time, hashed.
  uint64_t Fingerprint() const;
  // The indices of shard `index` of `count` (index from 1 to count).
  std::vector<size_t> Shard(size_t index, size_t count) const;
};

std::string LineOf(const SweepPlan::Run& run);

}  // namespace fg
