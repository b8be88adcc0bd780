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
#include <tuple>
#include <string>
#include <thread>
#include <vector>

#include "app/child_runs.h"
#include "app/command.h"
#include "app/common_options.h"
#include "app/report_runs.h"
#include "app/report_summary.h"
#include "app/sweep_report.h"
#include "app/simulation.h"
#include "persistence/building_type.h"
#include "tooling/money_chart.h"
#include "tooling/money_flow_chart.h"
#include "tooling/report_manifest.h"
#include "tooling/park_events.h"
#include "tooling/park_sample.h"
#include "tooling/run_series.h"
#include "tooling/series_csv.h"
#include "tooling/tuning_ranking.h"
#include "tooling/unlock_chart.h"
#include "tooling/unlock_table.h"

namespace fg::app {
namespace {

// Turns a grid of tunings, levels and seeds into played runs and a folder of tables and charts.
// Report checks the options, reads the tunings, prepares the folder, lists the runs and hands them
// to PlayReportRuns; the series that come back are sorted, then go to WriteReport and
// WriteReportManifest, and last to the printed summary. The order matters: cheap refusals come
// before any play, and the summary lists the folder once it is complete. A tuning's name ties its
// runs, series and ranking together, so names must be unique. Sweep options branch off early to
// SweepReport.
constexpr const char* kDefaultTuning = kSceneTuning;
// The long wording goes to the tables and charts as their mode; the manifest gets the short word
// "campaign" instead, while kFresh serves for both.
constexpr const char* kCampaign = "campaign (levels one after another on one carried save per seed)";
constexpr const char* kFresh = "fresh save per level";
// With more tunings than this (a sweep), the chart and the unlock table show the best ones.
constexpr size_t kShownTunings = 5;

struct ReportOptions {
  int32_t levels = kDefaultLevels;
  int32_t seeds = 8;
  uint64_t firstSeed = 1;
  // When not empty this replaces seeds and firstSeed altogether.
  std::vector<uint64_t> seedList;
  float seconds = 1800.0f;
  std::vector<std::string> tunings;
  // Played like the tunings above, as the last of them.
  std::string compare;
  bool campaign = false;
  int32_t jobs = 0;  // 0: one per core
  std::string out;
  bool force = false;
  ReportTables tables;
  SweepOptions sweep;
};

// One test at the end covers opening, writing and flushing: a stream that failed to open stays
// failed, and flush pushes out buffered bytes so that a full disk shows here and not unnoticed in
// the destructor. An older file of that name is replaced.
bool WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (out.flush()) return true;
  std::fprintf(stderr, "fairground: cannot write '%s'\n", file.string().c_str());
  return false;
}

}  // namespace

bool MakeReportFolder(const std::string& out) {
  std::error_code ec;
  const std::filesystem::path dir(out);
  std::filesystem::create_directories(dir, ec);
  // The outcome is judged by whether the folder is there, since create_directories also returns
  // false for one that already existed. The system's error text is added only when there is one.
  if (std::filesystem::is_directory(dir)) return true;
  std::fprintf(stderr, "fairground: cannot make the folder '%s'%s%s\n", out.c_str(), ec ? ": " : "",
               ec ? ec.message().c_str() : "");
  return false;
}

// Takes the manifest by value, so the command, version and date are stamped on a copy and the
// caller's stays as it was. The date is that of writing, after the runs have been played.
bool WriteReportManifest(ReportManifest manifest, const std::filesystem::path& dir) {
  manifest.command = CommandLine();
  manifest.version = FG_VERSION;
  manifest.date = UtcNow();
  return WriteFile(dir / "report.json", manifest.Write());
}

// Prints the one JSON document of --json. An ordered_json keeps fields in the order they are
// added, so the assignments below fix the printed order. The tables come by value so that their
// parts can be moved out. Call it after the last file is written, as it reads the folder to list
// the names.
void PrintSummary(nlohmann::ordered_json tables, const ReportManifest& manifest, const std::string& out,
                  double wall) {
  using Json = nlohmann::ordered_json;
  Json doc = {{"mode", manifest.mode}, {"levels", manifest.levels}, {"seconds", manifest.seconds},
              {"seeds", manifest.seeds}};
  Json names = Json::array();
  for (const ReportManifest::Tuning& t : manifest.tunings) names.push_back(t.name);
  doc["tunings"] = names;
  doc["unlock_times"] = std::move(tables["unlock_times"]);
  doc["ranking"] = std::move(tables["ranking"]);
  doc["wall_time"] = wall;
  doc["out"] = out;
  Json files = Json::array();
  std::error_code ec;
  std::vector<std::string> written;
  for (std::filesystem::directory_iterator it(out, ec), end; !ec && it != end; it.increment(ec))
    written.push_back(it->path().filename().string());
  // A directory iterator gives names in no set order; sorting makes the output repeatable.
  std::sort(written.begin(), written.end());
  doc["files"] = written;
  // Names and paths may hold bytes that are not valid UTF-8, on which dump would throw by default;
  // replace prints a substitute character instead.
  std::printf("%s\n", doc.dump(2, ' ', false, Json::error_handler_t::replace).c_str());
}

// Accepts level-done, unlock:KIND and unlock:KIND#N with N from 2 to 999. So unlock:coffee and
// unlock:coffee#3 pass, while coffee#1, coffee#02 and coffee# are refused: the first building of a
// kind goes by the bare name.
Result<void> CheckRankBy(const std::string& rankBy) {
  if (rankBy == "level-done") return {};
  const std::string prefix = "unlock:";
  if (rankBy.rfind(prefix, 0) == 0) {
    // A kind, then "#N" for its N-th building, as the events name them.
    const std::string name = rankBy.substr(prefix.size());
    const size_t hash = name.find('#');
    // A bare kind has no number to check, so "2" stands in to pass the test below.
    const std::string number = hash == std::string::npos ? "2" : name.substr(hash + 1);
    // The order of these tests matters: number[0] needs a non-empty string, and stoi is reached
    // only with one to three digits, so it can neither throw nor overflow.
    const bool counted = !number.empty() && number.size() < 4 && number[0] != '0' &&
                         number.find_first_not_of("0123456789") == std::string::npos &&
                         std::stoi(number) >= 2;
    // Stops short of unknow, which is therefore no valid kind. This relies on the kinds being
    // numbered from 0 up to it without gaps.
    for (int32_t k = 0; k < static_cast<int32_t>(buildingType::unknow); ++k)
      if (ToString(static_cast<buildingType>(k)) == name.substr(0, hash) && counted) return {};
  }
  return LoadError{"", "",
                   "--rank-by '" + rankBy + "' is neither level-done nor unlock:BUILDING (unlock:coffee)"};
}

// Writes the charts, the CSV files and the text tables. The ranking and the CSV files take in all
// runs, the charts and the unlock table only those of the best tunings. It stops at the first
// failure and leaves files already written. The summary pointer may be null; it is filled only in
// JSON mode.
bool WriteReport(const std::vector<RunSeries>& series, const ReportTables& tables,
                 const std::filesystem::path& dir, nlohmann::ordered_json* summary) {
  const std::string prefix = "unlock:";
  // The test for position 0 means "starts with". From unlock:coffee the ranking gets coffee;
  // level-done lacks the prefix, so no building is passed.
  const TuningRanking ranking =
      RankTunings(series, tables.rankBy.rfind(prefix, 0) == 0 ? tables.rankBy.substr(prefix.size()) : "");
  const std::vector<std::string> shown = ranking.Best(kShownTunings);
  std::vector<RunSeries> drawn;
  // Filtering the full list, instead of collecting runs by rank, keeps the drawn runs in the order
  // of the series.
  for (const RunSeries& run : series)
    if (std::find(shown.begin(), shown.end(), run.tuning) != shown.end()) drawn.push_back(run);
  // A single tuning has nothing to be ranked against: tunings.txt is then not written and the JSON
  // ranking is null.
  const bool ranked = ranking.rows.size() > 1;

  const UnlockTable table = UnlockTimes(drawn, tables.mode);
  const std::string text = table.Text();
  // Each later chart is drawn only if the one before succeeded, so the result holds the first
  // error.
  Result<void> chart = DrawMoneyChart(drawn, tables.mode, (dir / "money.png").string());
  if (chart) chart = DrawUnlockChart(table, (dir / "unlock_times.png").string());
  if (chart) chart = DrawMoneyFlowChart(drawn, tables.mode, (dir / "money_flow.png").string());
  // Cairo's and fontconfig's font caches live for the process; the charts are drawn once.
  cairo_debug_reset_static_data();
  // Cairo has to let go first, as its cached fonts hold fontconfig objects. Both are released
  // before the result is looked at, so a failed chart does not skip this.
  FcFini();
  if (!chart) {
    std::fprintf(stderr, "fairground: %s\n", chart.error().ToString().c_str());
    return false;
  }
  // The chain ends at the first file that fails, and WriteFile has by then printed which one.
  if (!WriteFile(dir / "series.csv", SeriesCsv(series)) ||
      !WriteFile(dir / "events.csv", EventsCsv(series)) ||
      !WriteFile(dir / "levels.csv", LevelsCsv(series)) ||
      !WriteFile(dir / "buildings.csv", BuildingsCsv(series)) ||
      !WriteFile(dir / "unlock_times.txt", text) ||
      (ranked && !WriteFile(dir / "tunings.txt", ranking.Text())))
    return false;
  // Nothing is printed in this mode, because standard output is to hold a single JSON document,
  // which the caller prints once all files exist.
  if (tables.json) {
    if (summary) {
      (*summary)["unlock_times"] = UnlockTableJson(table);
      (*summary)["ranking"] = ranked ? RankingJson(ranking) : nlohmann::ordered_json(nullptr);
    }
    return true;
  }
  std::printf("%s\n", text.c_str());
  if (ranked) std::printf("%s\n", ranking.Text().c_str());
  return true;
}

namespace {

// The tuning files in the order given: "default" is the scene's own tuning.
std::vector<std::string> TuningNames(const ReportOptions& o) {
  // The scene's tuning is added only when no --tuning is given: --compare b.json alone gives
  // default and b.json, while --tuning a.json --compare b.json gives just those two.
  std::vector<std::string> names = o.tunings;
  if (names.empty()) names.push_back(kDefaultTuning);
  if (!o.compare.empty()) names.push_back(o.compare);
  return names;
}

// An empty path marks the scene's own tuning, for which Report reads no file.
std::string FileOf(const std::string& name) { return name == kDefaultTuning ? "" : name; }

// The seeds: the list given, else `seeds` of them from the first.
std::vector<uint64_t> Seeds(const ReportOptions& o) {
  if (!o.seedList.empty()) return o.seedList;
  std::vector<uint64_t> seeds;
  // With firstSeed 5 and seeds 3 this gives 5, 6 and 7.
  for (int32_t i = 0; i < o.seeds; ++i) seeds.push_back(o.firstSeed + static_cast<uint64_t>(i));
  return seeds;
}

// A folder that holds anything is refused without --force: a report never mixes with another.
int PrepareFolder(const ReportOptions& o) {
  // Returns an exit status: 0 when the folder is ready, 2 when the option has to change, 1 when
  // the folder cannot be made.
  const std::filesystem::path dir(o.out);
  std::error_code ec;
  if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)) {
    std::fprintf(stderr, "fairground: --out '%s' is a file, not a folder\n", o.out.c_str());
    return 2;
  }
  // With --force the folder is used as it is; nothing in it is deleted here, and report files are
  // replaced as they are written.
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

// Returns 0 when the report is written, 2 when the options checked here are refused and 1 when
// reading a tuning, making the folder, playing or writing fails.
int Report(const ReportOptions& o) {
  if (const auto checked = CheckRankBy(o.tables.rankBy); !checked) {
    std::fprintf(stderr, "fairground: %s\n", checked.error().ToString().c_str());
    return 2;
  }
  // Any one of the sweep options selects the sweep, so its plan and shard reach SweepReport even
  // without a sweep file. The checks on --out, tunings and seeds below are not run for it.
  if (!o.sweep.file.empty() || o.sweep.plan || !o.sweep.shard.empty()) {
    if (!o.tunings.empty() || !o.compare.empty() || o.campaign || !o.seedList.empty()) {
      std::fprintf(stderr,
                   "fairground: --sweep takes its tunings from the sweep file, not --tuning or "
                   "--compare, and plays fresh levels from seed 1 (no --campaign or --seed-list)\n");
      return 2;
    }
    return SweepReport(o.sweep, {o.levels, o.seeds, o.seconds, o.jobs, o.out, o.tables});
  }
  // Checked here and not marked as required on the option, so that the parser does not demand it
  // of a sweep or of the merge subcommand.
  if (o.out.empty()) {
    std::fprintf(stderr, "fairground: --out is required\n");
    return 2;
  }
  const std::vector<std::string> tunings = TuningNames(o);
  // Series are later matched to tunings by name, so two equal names would run together in the sort
  // and the ranking.
  for (size_t i = 0; i < tunings.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (tunings[i] == tunings[j]) {
        std::fprintf(stderr, "fairground: the tuning '%s' is named twice\n", tunings[i].c_str());
        return 2;
      }
  const std::vector<uint64_t> seeds = Seeds(o);
  // A set drops repeats: 3,5,3 leaves two seeds of three and is refused, as the same run would be
  // played and counted twice.
  if (std::set<uint64_t>(seeds.begin(), seeds.end()).size() != seeds.size()) {
    std::fprintf(stderr, "fairground: --seed-list names a seed twice\n");
    return 2;
  }
  // Refuse a tuning file before playing anything.
  ReportManifest manifest;
  // Runs parallel to tunings and manifest.tunings, so one index serves all three; null stands for
  // the scene's own tuning.
  std::vector<std::shared_ptr<const TuningFile>> values;
  for (const std::string& name : tunings) {
    ReportManifest::Tuning tuning{name, FileOf(name), {}};
    if (!tuning.file.empty()) {
      auto read = ReadTuning(tuning.file);
      if (!read) return 1;
      // The values are copied for report.json before the pointer is moved on to the runs; the
      // other way round, read would be null here.
      tuning.values = *read;
      values.push_back(std::move(read));
    } else {
      values.push_back(nullptr);
    }
    manifest.tunings.push_back(std::move(tuning));
  }
  // Comes after the tunings are read, so a bad tuning file leaves no new folder behind, and before
  // play, so a refused folder costs no runs.
  if (const int status = PrepareFolder(o); status != 0) return status;
  ReportTables tables = o.tables;
  tables.mode = o.campaign ? kCampaign : kFresh;

  // By tuning, then level, then seed; a campaign run plays all levels of a seed.
  std::vector<ReportRun> runs;
  // For 2 tunings, 10 levels and 8 seeds, fresh play makes 160 runs of one level, a campaign 16
  // runs of ten levels each, starting at level 1.
  for (size_t t = 0; t < tunings.size(); ++t) {
    const std::string& file = manifest.tunings[t].file;
    if (o.campaign) {
      for (uint64_t seed : seeds) runs.push_back({seed, 1, tunings[t], values[t], file, o.levels});
    } else {
      for (int32_t level = 1; level <= o.levels; ++level)
        for (uint64_t seed : seeds) runs.push_back({seed, level, tunings[t], values[t], file, 1});
    }
  }
  // hardware_concurrency may return 0 when the number of cores is unknown; max keeps at least one
  // job.
  const int jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  Progress("report: %zu runs (%d levels x %zu seeds x %zu tunings, %s) of up to %.0f game "
           "seconds a level, %d at a time\n",
           runs.size(), o.levels, seeds.size(), tunings.size(), tables.mode.c_str(),
           static_cast<double>(o.seconds), jobs);
  // The steady clock is not moved by changes to the system time during a long report.
  const auto start = std::chrono::steady_clock::now();
  std::vector<RunSeries> series;
  if (!PlayReportRuns(runs, o.seconds, jobs, &series)) return 1;
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // A campaign's levels come per seed: put them in the fresh runs' order.
  std::stable_sort(series.begin(), series.end(), [&](const RunSeries& a, const RunSeries& b) {
    // Tunings compare by their place on the command line, not by name. Seeds are not compared, and
    // the stable sort keeps them as they came: seed 1 levels 1 and 2, then seed 2 levels 1 and 2,
    // become level 1 of seeds 1 and 2, then level 2 of both. Both places are named variables
    // because std::tie binds to lvalues.
    const auto ta = std::find(tunings.begin(), tunings.end(), a.tuning) - tunings.begin();
    const auto tb = std::find(tunings.begin(), tunings.end(), b.tuning) - tunings.begin();
    return std::tie(ta, a.level) < std::tie(tb, b.level);
  });
  nlohmann::ordered_json summary;
  if (!WriteReport(series, tables, o.out, &summary)) return 1;
  manifest.mode = o.campaign ? "campaign" : kFresh;
  manifest.levels = o.levels;
  manifest.seconds = o.seconds;
  manifest.seeds = seeds;
  // Written after the tables and charts, so this run adds report.json only once those have
  // succeeded, and before PrintSummary, so that the listing includes it.
  if (!WriteReportManifest(manifest, o.out)) return 1;
  if (tables.json) {
    PrintSummary(std::move(summary), manifest, o.out, wall);
    return 0;
  }
  std::printf("wall time: %.1f s\n", wall);
  std::printf("written: %s/{report.json, series.csv, events.csv, levels.csv, buildings.csv, money.png, "
              "unlock_times.png, money_flow.png, unlock_times.txt}\n",
              o.out.c_str());
  return 0;
}

}  // namespace

// As the options are bound by address and read after the parse, a shared ReportOptions is held by
// the callback and by the action it stores.
void AddReportCommand(CLI::App& app, CommandAction& chosen) {
  auto o = std::make_shared<ReportOptions>();
  CLI::App* cmd = app.add_subcommand(
      "report",
      "Play the levels with the autopilot for several seeds and tunings and write the time "
      "series (CSV), charts of money over time and of the time to each unlock (PNG), the table "
      "of those times and report.json");
  AddLevelsOption(*cmd, o->levels, 100, "Play levels 1 to N");
  cmd->add_flag("--campaign", o->campaign,
                "Play the levels one after another on one carried save per seed, as a player "
                "does (default: each level from a fresh save)");
  // The pointer is kept, like the one for --first-seed, so that --seed-list can exclude both.
  CLI::Option* count =
      cmd->add_option("--seeds", o->seeds, "Play K seeds per level, 1 to 1000 (default 8)")
          ->type_name("K")
          ->check(WholeNumber())
          ->check(Within(1, 1000));
  CLI::Option* first =
      cmd->add_option("--first-seed", o->firstSeed,
                      "The first of the seeds, 1 to 2^53 (default " + std::to_string(kDefaultSeed) + ")")
          ->type_name("S")
          ->check(UnsignedInteger())
          ->check(Within(uint64_t{1}, uint64_t{1} << 53));
  // The delimiter splits 3,5,9 into three values, and the checks apply to each one. Together with
  // --seeds or --first-seed it is a parse error, so Seeds never has to choose between them.
  cmd->add_option("--seed-list", o->seedList, "Play exactly these seeds, e.g. 3,5,9 (each 1 to 2^53)")
      ->type_name("S,S,...")
      ->delimiter(',')
      ->check(UnsignedInteger())
      ->check(Within(uint64_t{1}, uint64_t{1} << 53))
      ->excludes(count)
      ->excludes(first);
  AddSecondsOption(*cmd, "--seconds", o->seconds, 1.0f,
                   "Game time a level may take at most (a run stops when its levels are done)",
                   "1800");
  AddTuningOption(*cmd, o->tunings,
                  "Play the runs with this JSON file of tuning values; give it again for more "
                  "tunings, compared with the first");
  cmd->add_option("--compare", o->compare, "One more tuning file after the --tuning ones")
      ->type_name("FILE");
  cmd->add_option("--jobs", o->jobs,
                  "Runs played at once, each in its own process, 1 to 1024 (default: one per core)")
      ->type_name("N")
      ->check(WholeNumber())
      ->check(Within(1, 1024));
  cmd->add_option("--out", o->out, "Folder to write the report to (made when missing; refused when not empty); required")
      ->type_name("DIR");
  cmd->add_flag("--force", o->force, "Write into an --out folder that is not empty");
  cmd->add_flag("--json", o->tables.json,
                "Print the summary (the unlock table, the ranking, what was written) as one JSON "
                "document instead of the tables (the README lists its fields)");
  cmd->add_option("--rank-by", o->tables.rankBy,
                  "With several tunings, rank them by the median time to level-done (default) or to "
                  "unlock:BUILDING, e.g. unlock:coffee; the best two are drawn")
      ->type_name("WHAT");
  AddSweepOptions(*cmd, o->sweep);
  // Has to be added before the callback below, which captures the pointer; the parent command owns
  // the subcommand.
  CLI::App* merge = AddReportMergeCommand(*cmd, chosen);
  cmd->callback([&chosen, o, merge] {
    // CLI11 runs this callback for report merge too, since merge is nested in report. Without the
    // test, the plain report could take the place of the action merge chose.
    if (!merge->parsed()) chosen = [o] { return Report(*o); };
  });
}

}  // namespace fg::app
