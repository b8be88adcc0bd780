#pragma once
// A shard's results: the runs of one slice of a sweep plan (`report --sweep F --shard I/N`),
// each as the run text a report's child hands back, under a header that names the plan:
//
//   fairground-shard 2
//   plan 9f0c2a51d3e4b677 runs 40 seconds 1800.000    the plan's fingerprint, runs, game time
//   shard 2 of 4
//   tuning cheap {"shops":{"coffee":{"unlockPrice":50}}}   each tuning its runs play with: id,
//                                                     and its values in a tuning file's form
//   run 1 1 2 cheap lines 31                          plan index, level, seed, tuning id, and
//   fairground-run 1                                  the number of run text lines that follow
//   sample 1.00 ...
//
// A shard holds exactly its runs of the plan (index I-1, I-1+N...), in order, and the tuning of
// each (once). Merging checks that the shards are of one plan, that each is there once, that
// their runs rebuild the plan's fingerprint and that a tuning id means the same values in every
// shard (the fingerprint names tunings by id only).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/resources/load_result.h"
#include "tooling/run_series.h"
#include "tooling/sweep_file.h"
#include "tooling/sweep_plan.h"

namespace fg {

struct ShardFile {
  static constexpr int kVersion = 2;
  static constexpr size_t kMaxBytes = 256u << 20;
  static constexpr int32_t kMaxLevel = 100;
  static constexpr uint64_t kMaxSeed = 1000000;

  struct Entry {
    size_t index = 0;  // in the plan
    SweepPlan::Run run;
    RunSeries series;
  };
  uint64_t plan = 0;   // the plan's fingerprint
  size_t runs = 0;     // in the whole plan
  double seconds = 0;  // the plan's game time per run
  size_t index = 0;    // this shard, from 1
  size_t count = 0;    // of this many
  std::vector<SweepFile::Tuning> tunings;  // each tuning of the entries, once
  std::vector<Entry> entries;

  // "shard-2-of-4.run"
  static std::string FileName(size_t index, size_t count);

  std::string Write() const;
  // `source` names the file in errors, with "line N: field" as the field.
  static Result<ShardFile> Parse(std::string_view text, const std::string& source);
};

struct NamedShard {
  std::string file;
  ShardFile shard;
};

// The runs of all shards in plan order, their seed, level and tuning set (moved out of
// `shards`), and when `tunings` is given the tunings in the order the plan first plays them; an
// error naming a shard of another plan, a shard that is missing or there twice, or a tuning
// whose values differ between two shards.
Result<std::vector<RunSeries>> MergeShards(std::vector<NamedShard> shards,
                                           std::vector<SweepFile::Tuning>* tunings = nullptr);

}  // namespace fg
