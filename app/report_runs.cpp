#include "app/report_runs.h"

#include <cstdio>
#include <vector>

#include "app/simulation.h"
#include "autopilot/play_tally.h"
#include "runtime/scene/runtime.h"
#include "tooling/park_events.h"
#include "tooling/park_sample.h"
#include "tooling/run_series.h"

namespace fg::app {
namespace {

constexpr int64_t kFramesPerSecond = 60;
// Milestones are looked for ten times a game second, samples kept once a game second.
constexpr int64_t kWatchEvery = 6;
constexpr int64_t kSampleEvery = kFramesPerSecond;

// One level being sampled: its series, its milestone watch and its last sample.
struct LevelSeries {
  RunSeries series;
  ParkEventWatch watch;
  ParkSample last;
  int64_t firstFrame = 0;  // the frame its park was first seen
};

}  // namespace

int PlayReportRun(const ReportRun& run, float seconds) {
  Simulation sim;
  sim.seed = run.seed;
  sim.level = run.firstLevel;
  const int64_t perLevel = static_cast<int64_t>(seconds * kFramesPerSecond + 0.5f);
  // The recount between levels is short; a level's own bound ends the run well before this.
  sim.frames = perLevel * run.levels + kFramesPerSecond * 60 * run.levels;
  sim.autopilot = true;
  if (!UseTuning(sim, run.tuningFile)) return 1;
  std::vector<LevelSeries> levels;
  std::unique_ptr<PlayTally> tally;
  sim.onFrame = [&](int64_t frame, Runtime& runtime) {
    if (!tally) tally = std::make_unique<PlayTally>(runtime);
    tally->Observe();
    if (tally->levels().empty()) return true;
    const LevelTally& now = tally->levels().back();
    if (tally->levels().size() > levels.size()) {
      if (static_cast<int32_t>(levels.size()) == run.levels) return false;
      levels.emplace_back();
      levels.back().firstFrame = frame;
    }
    LevelSeries& level = levels.back();
    const int64_t at = frame - level.firstFrame;
    if (!level.series.samples.empty() && level.series.samples.back().levelDone) return true;
    if (at % kWatchEvery != 0 && !now.ended()) return at < perLevel;
    level.last = SamplePark(runtime, static_cast<double>(at) / kFramesPerSecond);
    for (ParkEvent& e : level.watch.Next(level.last)) {
      // The level's end at the frame it came, as `run` reports it.
      if (e.kind == ParkEvent::Kind::kLevelDone) e.time = now.endedAfter;
      level.series.events.push_back(std::move(e));
    }
    if (at % kSampleEvery == 0 || level.last.levelDone) level.series.samples.push_back(level.last);
    if (level.last.levelDone) return static_cast<int32_t>(levels.size()) < run.levels;
    return at < perLevel;
  };
  InputRecording record;
  if (!RunSimulation(sim, &record)) return 1;
  for (int32_t i = 0; i < run.levels; ++i) {
    RunSeries empty;
    RunSeries& series = i < static_cast<int32_t>(levels.size()) ? levels[i].series : empty;
    if (i < static_cast<int32_t>(levels.size())) {
      const ParkSample& last = levels[i].last;
      if (series.samples.empty() || series.samples.back().time < last.time) series.samples.push_back(last);
    }
    std::fputs(series.Write().c_str(), stdout);
  }
  return 0;
}

}  // namespace fg::app
