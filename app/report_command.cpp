// `fairground report`: plays the levels with the autopilot for several seeds and tunings, each
// run in a child process on an in-memory save, and writes to a folder the time series as CSV,
// charts of money over time and of the time to each unlock, the table of those times and a
// record of what made the report (report.json). Runs are either fresh (each level from a new
// save) or a campaign (levels one after another on the save the earlier ones left).
#include <unistd.h>

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/child_runs.h"
#include "app/command.h"
#include "app/report_runs.h"
#include "app/simulation.h"
#include "tooling/money_chart.h"
#include "tooling/report_manifest.h"
#include "tooling/run_series.h"
#include "tooling/series_csv.h"
#include "tooling/unlock_table.h"

namespace fg::app {
namespace {

constexpr const char* kDefaultTuning = "default";
constexpr const char* kCampaign = "campaign (levels one after another on one carried save per seed)";
constexpr const char* kFresh = "fresh save per level";

struct ReportOptions {
  int32_t levels = 3;
  int32_t seeds = 8;
  uint64_t firstSeed = 1;
  std::vector<uint64_t> seedList;
  float seconds = 1800.0f;
  std::vector<std::string> tunings;
  std::string compare;
  bool campaign = false;
  int32_t jobs = 0;  // 0: one per core
  std::string out;
  bool force = false;
};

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

// The tuning files in the order given: "default" is the scene's own tuning.
std::vector<std::string> TuningNames(const ReportOptions& o) {
  std::vector<std::string> names = o.tunings;
  if (names.empty()) names.push_back(kDefaultTuning);
  if (!o.compare.empty()) names.push_back(o.compare);
  return names;
}

std::string FileOf(const std::string& name) { return name == kDefaultTuning ? "" : name; }

// The seeds: the list given, else `seeds` of them from the first.
std::vector<uint64_t> Seeds(const ReportOptions& o) {
  if (!o.seedList.empty()) return o.seedList;
  std::vector<uint64_t> seeds;
  for (int32_t i = 0; i < o.seeds; ++i) seeds.push_back(o.firstSeed + static_cast<uint64_t>(i));
  return seeds;
}

// A folder that holds anything is refused without --force: a report never mixes with another.
int PrepareFolder(const ReportOptions& o) {
  const std::filesystem::path dir(o.out);
  std::error_code ec;
  if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)) {
    std::fprintf(stderr, "fairground: --out '%s' is a file, not a folder\n", o.out.c_str());
    return 2;
  }
  if (std::filesystem::is_directory(dir, ec) && !std::filesystem::is_empty(dir, ec) && !o.force) {
    std::fprintf(stderr,
                 "fairground: --out '%s' is not empty; choose another folder or add --force to "
                 "write over the report files in it\n",
                 o.out.c_str());
    return 2;
  }
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir)) {
    std::fprintf(stderr, "fairground: cannot make the folder '%s'%s%s\n", o.out.c_str(),
                 ec ? ": " : "", ec ? ec.message().c_str() : "");
    return 1;
  }
  return 0;
}

int Report(const ReportOptions& o) {
  const std::vector<std::string> tunings = TuningNames(o);
  for (size_t i = 0; i < tunings.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (tunings[i] == tunings[j]) {
        std::fprintf(stderr, "fairground: the tuning '%s' is named twice\n", tunings[i].c_str());
        return 2;
      }
  const std::vector<uint64_t> seeds = Seeds(o);
  if (std::set<uint64_t>(seeds.begin(), seeds.end()).size() != seeds.size()) {
    std::fprintf(stderr, "fairground: --seed-list names a seed twice\n");
    return 2;
  }
  // Refuse a tuning file before playing anything.
  ReportManifest manifest;
  for (const std::string& name : tunings) {
    ReportManifest::Tuning tuning{name, FileOf(name), {}};
    if (!tuning.file.empty()) {
      auto read = ReadTuning(tuning.file);
      if (!read) return 1;
      tuning.values = *read;
    }
    manifest.tunings.push_back(std::move(tuning));
  }
  if (const int status = PrepareFolder(o); status != 0) return status;
  const std::filesystem::path dir(o.out);
  const std::string mode = o.campaign ? kCampaign : kFresh;

  // The runs, and where each one's levels go among the series: by tuning, level, seed.
  std::vector<ReportRun> runs;
  std::vector<size_t> runTuning;
  std::vector<std::vector<size_t>> slots;
  const size_t perLevel = seeds.size(), perTuning = perLevel * static_cast<size_t>(o.levels);
  for (size_t t = 0; t < tunings.size(); ++t)
    for (size_t s = 0; s < seeds.size(); ++s) {
      if (o.campaign) {
        runs.push_back({seeds[s], 1, o.levels, FileOf(tunings[t])});
        runTuning.push_back(t);
        slots.emplace_back();
        for (int32_t level = 0; level < o.levels; ++level)
          slots.back().push_back(t * perTuning + static_cast<size_t>(level) * perLevel + s);
      } else {
        for (int32_t level = 0; level < o.levels; ++level) {
          runs.push_back({seeds[s], level + 1, 1, FileOf(tunings[t])});
          runTuning.push_back(t);
          slots.push_back({t * perTuning + static_cast<size_t>(level) * perLevel + s});
        }
      }
    }
  const int jobs = o.jobs > 0 ? o.jobs : std::max(1u, std::thread::hardware_concurrency());

  std::fprintf(stderr,
               "report: %zu runs (%d levels x %zu seeds x %zu tunings, %s) of up to %.0f game "
               "seconds a level, %d at a time\n",
               runs.size(), o.levels, seeds.size(), tunings.size(), mode.c_str(),
               static_cast<double>(o.seconds), jobs);
  const auto start = std::chrono::steady_clock::now();
  size_t finished = 0;
  std::vector<RunSeries> series(perTuning * tunings.size());
  bool failed = false;
  RunInChildren(
      runs.size(), jobs, [&](size_t i) { return PlayReportRun(runs[i], o.seconds); },
      [&](size_t i, const ChildResult& result) {
        const ReportRun& run = runs[i];
        const std::string levels = run.levels == 1 ? "level " + std::to_string(run.firstLevel)
                                                   : "levels 1-" + std::to_string(run.levels);
        const std::string name =
            levels + " seed " + std::to_string(run.seed) + " tuning " + tunings[runTuning[i]];
        auto parsed = result.status == 0
                          ? RunSeries::ParseAll(result.out, name)
                          : Result<std::vector<RunSeries>>(LoadError{name, "", "did not run"});
        ++finished;
        if (parsed && parsed->size() != slots[i].size())
          parsed = LoadError{name, "", "handed back " + std::to_string(parsed->size()) +
                                           " levels instead of " + std::to_string(slots[i].size())};
        if (!parsed) {
          failed = true;
          std::fprintf(stderr, "fairground: %s\n%s", parsed.error().ToString().c_str(),
                       Tail(result.err).c_str());
          return;
        }
        std::string ends;
        for (size_t k = 0; k < slots[i].size(); ++k) {
          RunSeries& s = series[slots[i][k]];
          s = std::move(parsed.value()[k]);
          s.seed = run.seed;
          s.level = run.firstLevel + static_cast<int32_t>(k);
          s.tuning = tunings[runTuning[i]];
          const double end = s.TimeOf(ParkEvent::Kind::kLevelDone, "");
          char part[64];
          if (end >= 0) std::snprintf(part, sizeof part, "%slevel %d done at %.1f s", ends.empty() ? "" : ", ", s.level, end);
          else std::snprintf(part, sizeof part, "%slevel %d not done", ends.empty() ? "" : ", ", s.level);
          ends += part;
        }
        std::fprintf(stderr, "[%zu/%zu] %s: %s\n", finished, runs.size(), name.c_str(), ends.c_str());
      });
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (failed) return 1;

  const UnlockTable table = UnlockTimes(series, mode);
  const std::string text = table.Text();
  std::string error;
  const bool drawn = DrawMoneyChart(series, mode, (dir / "money.png").string(), &error);
  // Cairo's and fontconfig's font caches live for the process; the charts are drawn once.
  cairo_debug_reset_static_data();
  FcFini();
  if (!drawn) {
    std::fprintf(stderr, "fairground: %s\n", error.c_str());
    return 1;
  }
  manifest.command = CommandLine();
  manifest.version = FG_VERSION;
  manifest.date = UtcNow();
  manifest.mode = o.campaign ? "campaign" : kFresh;
  manifest.levels = o.levels;
  manifest.seconds = o.seconds;
  manifest.seeds = seeds;
  if (!WriteFile(dir / "series.csv", SeriesCsv(series)) ||
      !WriteFile(dir / "events.csv", EventsCsv(series)) ||
      !WriteFile(dir / "unlock_times.txt", text) ||
      !WriteFile(dir / "report.json", manifest.Write()))
    return 1;
  std::printf("%s\n", text.c_str());
  std::printf("wall time: %.1f s\n", wall);
  std::printf("written: %s/{report.json, series.csv, events.csv, money.png, unlock_times.txt}\n",
              o.out.c_str());
  return 0;
}

}  // namespace

void AddReportCommand(CLI::App& app, CommandAction& chosen) {
  auto o = std::make_shared<ReportOptions>();
  CLI::App* cmd = app.add_subcommand(
      "report",
      "Play the levels with the autopilot for several seeds and tunings and write the time "
      "series (CSV), charts of money over time and of the time to each unlock (PNG), the table "
      "of those times and report.json");
  cmd->add_option("--levels", o->levels, "Play levels 1 to N (default 3)")
      ->type_name("N")
      ->check(CLI::Range(1, 100));
  cmd->add_flag("--campaign", o->campaign,
                "Play the levels one after another on one carried save per seed, as a player "
                "does (default: each level from a fresh save)");
  CLI::Option* count = cmd->add_option("--seeds", o->seeds, "Play K seeds per level (default 8)")
                           ->type_name("K")
                           ->check(CLI::Range(1, 1000));
  CLI::Option* first = cmd->add_option("--first-seed", o->firstSeed, "The first of the seeds (default 1)")
                           ->type_name("S")
                           ->check(CLI::Range(uint64_t{1}, uint64_t{1} << 53));
  cmd->add_option("--seed-list", o->seedList, "Play exactly these seeds, e.g. 3,5,9")
      ->type_name("S,S,...")
      ->delimiter(',')
      ->check(CLI::Range(uint64_t{1}, uint64_t{1} << 53))
      ->excludes(count)
      ->excludes(first);
  cmd->add_option("--seconds", o->seconds,
                  "Game time a level may take at most; a run stops when its levels are done "
                  "(default 1800)")
      ->type_name("SECONDS")
      ->check(FiniteNumber())
      ->check(CLI::Range(1.0f, 86400.0f));
  cmd->add_option("--tuning", o->tunings,
                  "Play the runs with this JSON file of tuning values; give it again for more "
                  "tunings, compared with the first; \"default\" is the scene's own (default: "
                  "that one only)")
      ->type_name("FILE");
  cmd->add_option("--compare", o->compare, "One more tuning file after the --tuning ones")
      ->type_name("FILE");
  cmd->add_option("--jobs", o->jobs, "Runs played at once, each in its own process (default: one per core)")
      ->type_name("N")
      ->check(CLI::Range(1, 1024));
  cmd->add_option("--out", o->out, "Folder to write the report to (made when missing; refused when not empty)")
      ->type_name("DIR")
      ->required();
  cmd->add_flag("--force", o->force, "Write into an --out folder that is not empty");
  cmd->callback([&chosen, o] { chosen = [o] { return Report(*o); }; });
}

}  // namespace fg::app
