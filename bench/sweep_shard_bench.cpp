// A sweep's merge: reading its shard files (each run's text under the shard's framing) and
// putting the runs back in plan order and checking that each tuning id holds one set of values,
// for a plan of 64 runs of 1800 game seconds with 4 tunings in 8 shards;
// beside the run text parser alone reading the same runs, which is the floor a merge stands on.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "tooling/run_series.h"
#include "tooling/sweep_plan.h"
#include "tooling/sweep_shard.h"

namespace {

constexpr size_t kShards = 8;

fg::RunSeries LongRun(uint64_t seed) {
  fg::RunSeries r;
  for (int t = 1; t <= 1800; ++t) {
    fg::ParkSample s;
    s.time = t;
    s.money = static_cast<int32_t>(t * 7 + seed);
    s.visitors = t % 40;
    s.cellsOpen = 27 + t / 200;
    s.buildings = {{fg::buildingType::ticket, 1 + t / 600}, {fg::buildingType::coffee, 1 + t / 400},
                   {fg::buildingType::bear, 1}, {fg::buildingType::cangKu, 1}};
    r.samples.push_back(std::move(s));
  }
  for (int e = 0; e < 20; ++e) r.events.push_back({e * 90.0, fg::ParkEvent::Kind::kUnlock, "coffee", 1});
  return r;
}

struct Sweep {
  fg::SweepPlan plan = fg::SweepPlan::Make({"a", "b", "c", "d"}, 2, 8, 1800);
  std::vector<std::string> shardTexts;
  std::vector<std::string> runTexts;
  size_t bytes = 0;

  Sweep() {
    for (size_t i = 1; i <= kShards; ++i) {
      fg::ShardFile s;
      s.plan = plan.Fingerprint();
      s.runs = plan.runs.size();
      s.seconds = plan.seconds;
      s.index = i;
      s.count = kShards;
      // Each tuning a coffee-stand price of its own, as a sweep's grid gives them.
      int price = 50;
      for (const char* id : {"a", "b", "c", "d"})
        s.tunings.push_back({id, fg::TuningFile::Parse(R"({"shops": {"coffee": {"unlockPrice": )" +
                                                           std::to_string(price += 25) + "}}}",
                                                       "sweep").value()});
      for (size_t r : plan.Shard(i, kShards)) {
        s.entries.push_back({r, plan.runs[r], LongRun(plan.runs[r].seed)});
        runTexts.push_back(s.entries.back().series.Write());
      }
      shardTexts.push_back(s.Write());
      bytes += shardTexts.back().size();
    }
  }
};

const Sweep& TheSweep() {
  static const Sweep sweep;
  return sweep;
}

void BM_ShardsMerge(benchmark::State& state) {
  const Sweep& sweep = TheSweep();
  for (auto _ : state) {
    std::vector<fg::NamedShard> shards;
    for (const std::string& text : sweep.shardTexts)
      shards.push_back({"shard", std::move(fg::ShardFile::Parse(text, "shard").value())});
    std::vector<fg::SweepFile::Tuning> tunings;
    auto runs = fg::MergeShards(std::move(shards), &tunings);
    if (!runs) state.SkipWithError(runs.error().ToString().c_str());
    else benchmark::DoNotOptimize(runs->data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sweep.bytes));
}
BENCHMARK(BM_ShardsMerge)->Unit(benchmark::kMillisecond);

void BM_BareRunTextParse(benchmark::State& state) {
  const Sweep& sweep = TheSweep();
  for (auto _ : state) {
    std::vector<fg::RunSeries> runs;
    for (const std::string& text : sweep.runTexts) runs.push_back(std::move(fg::RunSeries::Parse(text, "run").value()));
    benchmark::DoNotOptimize(runs.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sweep.bytes));
}
BENCHMARK(BM_BareRunTextParse)->Unit(benchmark::kMillisecond);

}  // namespace
