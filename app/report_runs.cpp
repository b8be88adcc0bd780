#include "app/report_runs.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <vector>

#include "app/child_runs.h"
#include "app/command.h"
#include "app/simulation.h"
#include "autopilot/play_tally.h"
#include "runtime/scene/runtime.h"
#include "tooling/money_flow.h"
#include "tooling/park_events.h"
#include "tooling/park_sample.h"

namespace fg::app {
namespace {

constexpr int64_t kFramesPerSecond = 60;
// Milestones are looked for ten times a game second, samples kept once a game second.
constexpr int64_t kWatchEvery = 6;
constexpr int64_t kSampleEvery = kFramesPerSecond;
// Game time a campaign may spend between one level's end and the next level's park.
constexpr int64_t kBetweenLevels = 60 * kFramesPerSecond;

// One level being sampled: its series, its milestone watch and its last sample.
struct LevelSeries {
  RunSeries series;
  ParkEventWatch watch;
  MoneyFlowWatch flow;
  ParkSample last;
  int64_t firstFrame = 0;  // the frame its park was first seen
};

// The last lines of a child's log, to say why it failed.
std::string Tail(const std::string& log, int lines = 5) {
  size_t at = log.size();
  if (at > 0 && log[at - 1] == '\n') --at;
  while (lines-- > 0 && at > 0) {
    const size_t nl = log.rfind('\n', at - 1);
    if (nl == std::string::npos) return log;
    at = nl;
  }
  return log.substr(at == 0 ? 0 : at + 1);
}

}  // namespace

int PlayReportRun(const ReportRun& run, float seconds) {
  Simulation sim;
  sim.seed = run.seed;
  sim.level = run.level;
  const int64_t perLevel = static_cast<int64_t>(seconds * kFramesPerSecond + 0.5f);
  sim.frames = (perLevel + kBetweenLevels) * run.levels;
  sim.autopilot = true;
  if (run.values) {
    sim.tuning = run.values;
    sim.tuningFile = run.file;
  } else if (!UseTuning(sim, run.file)) {
    return 1;
  }
  std::vector<LevelSeries> levels;
  std::unique_ptr<PlayTally> tally;
  const auto wanted = static_cast<size_t>(run.levels);
  sim.onFrame = [&](int64_t frame, Runtime& runtime) {
    // The tally reads the park after every frame: level starts and ends as `run` counts them.
    if (!tally) tally = std::make_unique<PlayTally>(runtime, PlayTally::Reading::kLevelBounds);
    tally->Observe();
    if (tally->levels().empty()) return true;
    const LevelTally& now = tally->levels().back();
    if (tally->levels().size() > levels.size()) {
      if (levels.size() == wanted) return false;
      levels.emplace_back();
      levels.back().firstFrame = frame;
    }
    LevelSeries& level = levels.back();
    const int64_t at = frame - level.firstFrame;
    // Done: wait for the next level's park (or stop after the last).
    if (!level.series.samples.empty() && level.series.samples.back().levelDone)
      return frame - level.firstFrame < perLevel + kBetweenLevels;
    const double time = static_cast<double>(at) / kFramesPerSecond;
    level.flow.Frame(time);
    if (at % kWatchEvery != 0 && !now.ended()) return at < perLevel;
    level.flow.Tick(runtime, time, static_cast<double>(kWatchEvery) / kFramesPerSecond);
    level.last = SamplePark(runtime, time);
    for (ParkEvent& e : level.watch.Next(level.last)) {
      // The level's end at the frame it came.
      if (e.kind == ParkEvent::Kind::kLevelDone) e.time = now.endedAfter;
      level.series.events.push_back(std::move(e));
    }
    if (at % kSampleEvery == 0 || level.last.levelDone) {
      level.series.samples.push_back(level.last);
      level.series.flows.push_back(level.flow.flow());
    }
    if (level.last.levelDone) return levels.size() < wanted;
    return at < perLevel;
  };
  InputRecording record;
  if (!RunSimulation(sim, &record)) return 1;
  for (size_t i = 0; i < wanted; ++i) {
    RunSeries empty;
    RunSeries& series = i < levels.size() ? levels[i].series : empty;
    if (i < levels.size()) {
      const ParkSample& last = levels[i].last;
      if (series.samples.empty() || series.samples.back().time < last.time) {
        series.samples.push_back(last);
        series.flows.push_back(levels[i].flow.flow());
      }
    }
    std::fputs(series.Write().c_str(), stdout);
  }
  return 0;
}

bool PlayReportRuns(const std::vector<ReportRun>& runs, float seconds, int jobs,
                    std::vector<RunSeries>* series) {
  // Where each run's levels go among the series.
  std::vector<size_t> first;
  size_t count = 0;
  for (const ReportRun& run : runs) {
    first.push_back(count);
    count += static_cast<size_t>(run.levels);
  }
  series->assign(count, RunSeries{});
  // The longest runs first, so that the last to end are short ones and no job idles long at the
  // end: a later level's park is bigger and takes longer to play.
  std::vector<size_t> order(runs.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return runs[a].level + runs[a].levels > runs[b].level + runs[b].levels;
  });
  size_t finished = 0;
  bool failed = false;
  RunInChildren(
      runs.size(), jobs, [&](size_t k) { return PlayReportRun(runs[order[k]], seconds); },
      [&](size_t k, const ChildResult& result) {
        const size_t i = order[k];
        const ReportRun& run = runs[i];
        const std::string levels =
            run.levels == 1 ? "level " + std::to_string(run.level)
                            : "levels " + std::to_string(run.level) + "-" +
                                  std::to_string(run.level + run.levels - 1);
        const std::string name = levels + " seed " + std::to_string(run.seed) + " tuning " + run.tuning;
        auto parsed = result.status == 0
                          ? RunSeries::ParseAll(result.out, name)
                          : Result<std::vector<RunSeries>>(LoadError{name, "", "did not run"});
        ++finished;
        if (parsed && parsed->size() != static_cast<size_t>(run.levels))
          parsed = LoadError{name, "", "handed back " + std::to_string(parsed->size()) +
                                           " levels instead of " + std::to_string(run.levels)};
        if (!parsed) {
          failed = true;
          std::fprintf(stderr, "fairground: %s\n%s", parsed.error().ToString().c_str(),
                       Tail(result.err).c_str());
          return;
        }
        std::string ends;
        for (int32_t k = 0; k < run.levels; ++k) {
          RunSeries& s = (*series)[first[i] + static_cast<size_t>(k)];
          s = std::move(parsed.value()[static_cast<size_t>(k)]);
          s.seed = run.seed;
          s.level = run.level + k;
          s.tuning = run.tuning;
          const double end = s.TimeOf(ParkEvent::Kind::kLevelDone, "");
          const double played = s.samples.empty() ? 0.0 : s.samples.back().time;
          char part[96];
          if (end >= 0) std::snprintf(part, sizeof part, "level %d done at %.1f s", s.level, end);
          else if (s.samples.empty()) std::snprintf(part, sizeof part, "level %d not reached", s.level);
          else std::snprintf(part, sizeof part, "level %d not done after %.0f s", s.level, played);
          ends += (ends.empty() ? "" : ", ") + std::string(part);
        }
        Progress("[%zu/%zu] %s: %s\n", finished, runs.size(), name.c_str(), ends.c_str());
      });
  return !failed;
}

}  // namespace fg::app
