// `fairground report`: plays the levels with the autopilot for several seeds (and one or two
// tunings), each run in a child process from a fresh in-memory save, and writes to a folder the
// time series as CSV, a chart of money over time and the median time to each unlock.
#include <unistd.h>

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/child_runs.h"
#include "app/command.h"
#include "app/report_runs.h"
#include "app/sweep_report.h"
#include "app/simulation.h"
#include "economy/building_type.h"
#include "tooling/money_chart.h"
#include "tooling/park_events.h"
#include "tooling/park_sample.h"
#include "tooling/run_series.h"
#include "tooling/series_csv.h"
#include "tooling/tuning_ranking.h"
#include "tooling/unlock_table.h"

namespace fg::app {
namespace {

struct ReportOptions {
  int32_t levels = 3;
  int32_t seeds = 8;
  float seconds = 1800.0f;
  std::string tuning;
  std::string compare;
  int32_t jobs = 0;  // 0: one per core
  std::string out;
  ReportTables tables;
  SweepOptions sweep;
};

constexpr int64_t kFramesPerSecond = 60;
// Milestones are looked for ten times a game second, samples kept once a game second.
constexpr int64_t kWatchEvery = 6;
constexpr int64_t kSampleEvery = kFramesPerSecond;

std::string TuningName(const std::string& file) { return file.empty() ? "default" : file; }

// In the child: plays one run and prints it (RunSeries text); the exit status says whether it ran.
int PlayRun(const ReportRun& run, float seconds) {
  Simulation sim;
  sim.seed = run.seed;
  sim.level = run.level;
  sim.frames = static_cast<int64_t>(seconds * kFramesPerSecond + 0.5f);
  sim.autopilot = true;
  if (run.values) {
    sim.tuning = run.values;
    sim.tuningFile = run.file;
  } else if (!UseTuning(sim, run.file)) {
    return 1;
  }
  RunSeries series;
  ParkEventWatch watch;
  ParkSample last;
  sim.onFrame = [&](int64_t frame, Runtime& runtime) {
    const bool sampled = frame % kSampleEvery == 0;
    if (frame % kWatchEvery != 0 && frame != sim.frames) return true;
    last = SamplePark(runtime, static_cast<double>(frame) / kFramesPerSecond);
    for (ParkEvent& e : watch.Next(last)) series.events.push_back(std::move(e));
    if (sampled) series.samples.push_back(last);
    // Nothing more to see once the level is over.
    return !last.levelDone;
  };
  InputRecording record;
  if (!RunSimulation(sim, &record)) return 1;
  if (series.samples.empty() || series.samples.back().time < last.time) series.samples.push_back(last);
  std::fputs(series.Write().c_str(), stdout);
  return 0;
}

bool WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (out.flush()) return true;
  std::fprintf(stderr, "fairground: cannot write '%s'\n", file.string().c_str());
  return false;
}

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

bool MakeReportFolder(const std::string& out) {
  std::error_code ec;
  const std::filesystem::path dir(out);
  std::filesystem::create_directories(dir, ec);
  if (std::filesystem::is_directory(dir)) return true;
  std::fprintf(stderr, "fairground: cannot make the folder '%s'%s%s\n", out.c_str(), ec ? ": " : "",
               ec ? ec.message().c_str() : "");
  return false;
}

bool PlayReportRuns(const std::vector<ReportRun>& runs, float seconds, int jobs,
                    std::vector<RunSeries>* series) {
  size_t finished = 0;
  series->assign(runs.size(), RunSeries{});
  bool failed = false;
  RunInChildren(
      runs.size(), jobs, [&](size_t i) { return PlayRun(runs[i], seconds); },
      [&](size_t i, const ChildResult& result) {
        const ReportRun& run = runs[i];
        const std::string name = "level " + std::to_string(run.level) + " seed " +
                                 std::to_string(run.seed) + " tuning " + run.tuning;
        auto parsed = result.status == 0 ? RunSeries::Parse(result.out, name)
                                         : Result<RunSeries>(LoadError{name, "", "did not run"});
        ++finished;
        if (!parsed) {
          failed = true;
          std::fprintf(stderr, "fairground: %s\n%s", parsed.error().ToString().c_str(),
                       Tail(result.err).c_str());
          return;
        }
        RunSeries& s = (*series)[i];
        s = std::move(parsed.value());
        s.seed = run.seed;
        s.level = run.level;
        s.tuning = run.tuning;
        const ParkSample* end = s.samples.empty() ? nullptr : &s.samples.back();
        std::printf("[%zu/%zu] %s: %.0f s played, money %d, %zu unlocks and level-ups%s\n", finished,
                    runs.size(), name.c_str(), end ? end->time : 0.0, end ? end->money : 0,
                    s.events.size(), end && end->levelDone ? ", level done" : "");
        std::fflush(stdout);
      });
  return !failed;
}

bool CheckRankBy(const std::string& rankBy, std::string* error) {
  if (rankBy == "level-done") return true;
  const std::string prefix = "unlock:";
  if (rankBy.rfind(prefix, 0) == 0) {
    // A kind, then "#N" for its N-th building, as the events name them.
    const std::string name = rankBy.substr(prefix.size());
    const size_t hash = name.find('#');
    const std::string number = hash == std::string::npos ? "2" : name.substr(hash + 1);
    const bool counted = !number.empty() && number.size() < 4 && number[0] != '0' &&
                         number.find_first_not_of("0123456789") == std::string::npos &&
                         std::stoi(number) >= 2;
    for (int32_t k = 0; k < static_cast<int32_t>(buildingType::unknow); ++k)
      if (ToString(static_cast<buildingType>(k)) == name.substr(0, hash) && counted) return true;
  }
  *error = "--rank-by '" + rankBy + "' is neither level-done nor unlock:BUILDING (unlock:coffee)";
  return false;
}

bool WriteReport(const std::vector<RunSeries>& series, const ReportTables& tables,
                 const std::filesystem::path& dir) {
  const std::string prefix = "unlock:";
  const TuningRanking ranking =
      RankTunings(series, tables.rankBy.rfind(prefix, 0) == 0 ? tables.rankBy.substr(prefix.size()) : "");
  // The chart tells two tunings apart (solid, dashed): with more, the best two are shown.
  const std::vector<std::string> shown = ranking.Best(2);
  std::vector<RunSeries> drawn;
  for (const RunSeries& run : series)
    if (std::find(shown.begin(), shown.end(), run.tuning) != shown.end()) drawn.push_back(run);
  const bool ranked = ranking.rows.size() > 1;

  const UnlockTable table = MedianUnlockTimes(drawn);
  const std::string text = table.Text();
  std::string error;
  const bool chart = DrawMoneyChart(drawn, (dir / "money.png").string(), &error);
  // Cairo's and fontconfig's font caches live for the process; one chart is drawn.
  cairo_debug_reset_static_data();
  FcFini();
  if (!chart) {
    std::fprintf(stderr, "fairground: %s\n", error.c_str());
    return false;
  }
  if (!WriteFile(dir / "series.csv", SeriesCsv(series)) ||
      !WriteFile(dir / "events.csv", EventsCsv(series)) ||
      !WriteFile(dir / "unlock_times.txt", text) ||
      (ranked && !WriteFile(dir / "tunings.txt", ranking.Text())))
    return false;
  std::printf("\n%s\n", text.c_str());
  if (ranked) std::printf("%s\n", ranking.Text().c_str());
  return true;
}

namespace {

int Report(const ReportOptions& o) {
  if (std::string error; !CheckRankBy(o.tables.rankBy, &error)) {
    std::fprintf(stderr, "fairground: %s\n", error.c_str());
    return 2;
  }
  if (!o.sweep.file.empty() || o.sweep.plan || !o.sweep.shard.empty()) {
    if (!o.tuning.empty() || !o.compare.empty()) {
      std::fprintf(stderr, "fairground: --sweep takes its tunings from the sweep file, not --tuning or --compare\n");
      return 2;
    }
    return SweepReport(o.sweep, {o.levels, o.seeds, o.seconds, o.jobs, o.out, o.tables});
  }
  if (o.out.empty()) {
    std::fprintf(stderr, "fairground: --out is required\n");
    return 2;
  }
  if (!o.compare.empty() && o.compare == o.tuning) {
    std::fprintf(stderr, "fairground: --compare names the same file as --tuning\n");
    return 2;
  }
  // Refuse a tuning file before playing anything.
  for (const std::string& file : {o.tuning, o.compare})
    if (!file.empty() && !ReadTuning(file)) return 1;
  if (!MakeReportFolder(o.out)) return 1;
  std::vector<std::string> tunings{o.tuning};
  if (!o.compare.empty()) tunings.push_back(o.compare);
  std::vector<ReportRun> runs;
  for (const std::string& tuning : tunings)
    for (int32_t level = 1; level <= o.levels; ++level)
      for (int32_t seed = 1; seed <= o.seeds; ++seed)
        runs.push_back({static_cast<uint64_t>(seed), level, TuningName(tuning), nullptr, tuning});
  const int jobs = o.jobs > 0 ? o.jobs : std::max(1u, std::thread::hardware_concurrency());

  std::printf("report: %zu runs (%d levels x %d seeds x %zu tunings) of up to %.0f game seconds, %d at a time\n",
              runs.size(), o.levels, o.seeds, tunings.size(), static_cast<double>(o.seconds), jobs);
  const auto start = std::chrono::steady_clock::now();
  std::vector<RunSeries> series;
  if (!PlayReportRuns(runs, o.seconds, jobs, &series)) return 1;
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WriteReport(series, o.tables, o.out)) return 1;
  std::printf("wall time: %.1f s\n", wall);
  std::printf("written: %s/{series.csv, events.csv, money.png, unlock_times.txt}\n", o.out.c_str());
  return 0;
}

}  // namespace

void AddReportCommand(CLI::App& app, CommandAction& chosen) {
  auto o = std::make_shared<ReportOptions>();
  CLI::App* cmd = app.add_subcommand(
      "report",
      "Play the levels with the autopilot for several seeds and write the time series (CSV), a "
      "chart of money over time (PNG) and the median time to each unlock");
  cmd->add_option("--levels", o->levels, "Play levels 1 to N, each from a fresh save (default 3)")
      ->check(WholeNumber())
      ->check(CLI::Range(1, 100));
  cmd->add_option("--seeds", o->seeds, "Seeds 1 to K per level (default 8)")
      ->check(WholeNumber())
      ->check(CLI::Range(1, 1000));
  cmd->add_option("--seconds", o->seconds,
                  "Game time a run may take at most, in seconds; a run stops when its level is done "
                  "(default 1800)")
      ->check(FiniteNumber())
      ->check(CLI::Range(1.0f, 86400.0f));
  cmd->add_option("--tuning", o->tuning, "JSON file of tuning values for the runs (default: the scene's)");
  cmd->add_option("--compare", o->compare,
                  "A second tuning file: every run is played with it too, drawn dashed in the same chart");
  cmd->add_option("--jobs", o->jobs, "Runs played at once, each in its own process (default: one per core)")
      ->check(WholeNumber())
      ->check(CLI::Range(1, 1024));
  cmd->add_option("--out", o->out, "Folder to write the report to (made when missing); required");
  cmd->add_option("--rank-by", o->tables.rankBy,
                  "With several tunings, rank them by the median time to level-done (default) or to "
                  "unlock:BUILDING, e.g. unlock:coffee; the best two are drawn");
  AddSweepOptions(*cmd, o->sweep);
  CLI::App* merge = AddReportMergeCommand(*cmd, chosen);
  cmd->callback([&chosen, o, merge] {
    if (!merge->parsed()) chosen = [o] { return Report(*o); };
  });
}

}  // namespace fg::app
