/*
 * Plays a sweep file's tunings over a range of levels and seeds, whole or one slice at a time, and
 * joins slices played separately into one report. SweepReport turns the file into a plan, and a
 * run's position in that plan identifies it from then on. A shard file carries the plan's
 * fingerprint and size along with each of its runs' positions and series. Merge collects such
 * files from folders, has MergeShards join them, and writes through the same WriteReport and
 * WriteSweepManifest as an unsharded run. Both return the exit status: 2 for a wrong command line,
 * 1 for a failure, 0 otherwise.
 */
#include "app/sweep_report.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include "runtime/resources/bounded_file.h"
#include "tooling/sweep_file.h"
#include "tooling/sweep_plan.h"
#include "tooling/sweep_shard.h"

namespace fg::app {
namespace {

namespace fs = std::filesystem;

// The whole file, refused beyond `limit` bytes (or when it is no regular file) before it is read.
bool ReadLimited(const std::string& file, size_t limit, std::string* bytes) {
  auto read = ReadBoundedFile(file, limit);
  if (read) {
    *bytes = std::move(*read);
    return true;
  }
  std::fprintf(stderr, "fairground: %s\n", read.error().ToString().c_str());
  return false;
}

// Writes beside the file and renames, so a killed shard leaves no half-written results.
bool WriteWhole(const fs::path& file, const std::string& bytes) {
  const fs::path part = file.string() + ".part";
  {
    // The inner scope closes the stream before the rename, which Windows may refuse for a file
    // that is still open.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Flushing here brings out errors such as a full disk while the old file is still in place.
    // The ".part" file stays behind on failure.
    if (!out.flush()) {
      std::fprintf(stderr, "fairground: cannot write '%s'\n", part.string().c_str());
      return false;
    }
  }
  std::error_code ec;
  // Replaces a file of the same name, so playing a shard again overwrites its earlier results.
  fs::rename(part, file, ec);
  if (!ec) return true;
  std::fprintf(stderr, "fairground: cannot write '%s': %s\n", file.string().c_str(), ec.message().c_str());
  return false;
}

// "I/N" with 1 <= I <= N.
bool ParseShard(const std::string& text, size_t* index, size_t* count) {
  // Each number must fill its side of the slash exactly: "2/8" gives index 2 and count 8, while
  // "2/8x", " 2/8" and "/8" are refused, as from_chars skips no spaces and needs a digit. "0/4"
  // and "5/4" fail the range test. The outputs may be changed even when the result is false.
  const size_t slash = text.find('/');
  if (slash == std::string::npos) return false;
  const char* b = text.data();
  const auto [e1, ec1] = std::from_chars(b, b + slash, *index);
  const auto [e2, ec2] = std::from_chars(b + slash + 1, b + text.size(), *count);
  return ec1 == std::errc() && e1 == b + slash && ec2 == std::errc() && e2 == b + text.size() &&
         slash > 0 && *index >= 1 && *index <= *count;
}

// report.json of a sweep: every tuning by its id with its values, fresh levels, seeds 1 to `seeds`.
bool WriteSweepManifest(ReportManifest& manifest, const std::vector<SweepFile::Tuning>& tunings, uint64_t seeds,
                        const std::string& out) {
  manifest.mode = "fresh save per level";
  for (uint64_t seed = 1; seed <= seeds; ++seed) manifest.seeds.push_back(seed);
  for (const SweepFile::Tuning& t : tunings) manifest.tunings.push_back({t.id, "", t.values});
  return WriteReportManifest(manifest, out);
}

struct MergeOptions {
  std::vector<std::string> dirs;
  std::string out;
  ReportTables tables;
};

int Merge(const MergeOptions& o) {
  const auto start = std::chrono::steady_clock::now();
  // Checked before any shard is read, so a wrong --rank-by fails at once.
  if (const auto checked = CheckRankBy(o.tables.rankBy); !checked) {
    std::fprintf(stderr, "fairground: %s\n", checked.error().ToString().c_str());
    return 2;
  }
  std::vector<NamedShard> shards;
  for (const std::string& dir : o.dirs) {
    std::error_code ec;
    std::vector<std::string> files;
    // With an error code the iterator does not throw: a folder that cannot be opened ends the loop
    // with `ec` set, which the check after it tells apart from an empty folder.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      // Takes "shard-2-of-8.run" but not "shard-2-of-8.run.part", which an interrupted WriteWhole
      // can leave.
      if (name.rfind("shard-", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".run")
        files.push_back(it->path().string());
    }
    if (ec) {
      std::fprintf(stderr, "fairground: cannot read the folder '%s': %s\n", dir.c_str(), ec.message().c_str());
      return 1;
    }
    // One folder without shards stops the merge, even when the others hold some.
    if (files.empty()) {
      std::fprintf(stderr, "fairground: %s holds no shard files (shard-I-of-N.run)\n", dir.c_str());
      return 1;
    }
    // Directory order is unspecified; sorting makes the manifest's file list and the first error
    // reported repeatable. The order is that of text, so shard-10 comes before shard-2, and
    // folders keep their command-line order.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
      std::string bytes;
      if (!ReadLimited(file, ShardFile::kMaxBytes, &bytes)) return 1;
      auto parsed = ShardFile::Parse(bytes, file);
      if (!parsed) {
        std::fprintf(stderr, "fairground: %s\n", parsed.error().ToString().c_str());
        return 1;
      }
      shards.push_back({file, std::move(parsed.value())});
    }
  }
  // The count, the length and the file names are taken now, because the shards are moved into
  // MergeShards below. front() is valid: DIR is required, and each folder gave at least one file.
  const size_t shardCount = shards.size();
  ReportManifest manifest;
  manifest.levels = 0;
  manifest.seconds = shards.front().shard.seconds;
  for (const NamedShard& shard : shards) manifest.shards.push_back(shard.file);
  std::vector<SweepFile::Tuning> tunings;
  auto merged = MergeShards(std::move(shards), &tunings);
  if (!merged) {
    std::fprintf(stderr, "fairground: %s\n", merged.error().ToString().c_str());
    return 1;
  }
  std::vector<RunSeries> series = std::move(*merged);
  // The plan's levels and seeds: 1 to the largest of each.
  uint64_t seeds = 0;
  // SweepReport stores no level or seed count in a shard, so both are regained from the runs: a
  // highest level of 3 and a highest seed of 20 give 3 levels and seeds 1 to 20.
  for (const RunSeries& run : series) {
    manifest.levels = std::max(manifest.levels, run.level);
    seeds = std::max(seeds, run.seed);
  }
  nlohmann::ordered_json summary;
  // The order matters: the folder must exist before anything is written into it, and the first
  // failure skips the rest.
  if (!MakeReportFolder(o.out) || !WriteReport(series, o.tables, o.out, &summary) ||
      !WriteSweepManifest(manifest, tunings, seeds, o.out))
    return 1;
  if (o.tables.json) {
    PrintSummary(std::move(summary), manifest, o.out,
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return 0;
  }
  std::printf("merged: %zu shards, %zu runs into %s\n", shardCount, series.size(), o.out.c_str());
  return 0;
}

}  // namespace

// The options are bound to `o` by reference, so the caller has to keep it alive until parsing is
// done.
void AddSweepOptions(CLI::App& report, SweepOptions& o) {
  report.add_option("--sweep", o.file,
                    "A sweep file: a JSON list of tunings, or a grid of field values (see the README); "
                    "every run is played with each of them")
      ->type_name("FILE");
  report.add_flag("--plan", o.plan, "With --sweep: print the runs, one a line (level seed tuning), and stop");
  report.add_option("--shard", o.shard,
                    "With --sweep: play only runs I-1, I-1+N... of the plan (I from 1 to N) into "
                    "OUT/shard-I-of-N.run, for `report merge`")
      ->type_name("I/N");
}

CLI::App* AddReportMergeCommand(CLI::App& report, CommandAction& chosen) {
  // Shared with the callback and the chosen action, which run after this function has returned.
  auto o = std::make_shared<MergeOptions>();
  CLI::App* cmd = report.add_subcommand(
      "merge", "Write the report of a sweep's shards: the files of one local run, from the "
               "shard-I-of-N.run files in the folders");
  cmd->add_option("DIR", o->dirs, "Folders holding the shard files")->type_name("")->required();
  cmd->add_option("--out", o->out, "Folder to write the report to (made when missing)")
      ->type_name("DIR")
      ->required();
  cmd->add_option("--rank-by", o->tables.rankBy,
                  "Rank the tunings by level-done (default) or unlock:BUILDING, as the report does")
      ->type_name("WHAT");
  cmd->add_flag("--json", o->tables.json, "Print the summary as one JSON document, as the report's --json");
  cmd->callback([&chosen, o] { chosen = [o] { return Merge(*o); }; });
  return cmd;
}

int SweepReport(const SweepOptions& sweep, const ReportSettings& s) {
  if (sweep.file.empty()) {
    std::fprintf(stderr, "fairground: --plan and --shard need --sweep FILE\n");
    return 2;
  }
  // Zero means no --shard was given. ParseShard accepts only counts from 1 up, so `count` alone
  // tells the two cases apart below.
  size_t index = 0, count = 0;
  if (!sweep.shard.empty() && !ParseShard(sweep.shard, &index, &count)) {
    std::fprintf(stderr, "fairground: --shard '%s' is not I/N with I from 1 to N\n", sweep.shard.c_str());
    return 2;
  }
  // --plan only prints, so it needs no folder.
  if (!sweep.plan && s.out.empty()) {
    std::fprintf(stderr, "fairground: --out is required\n");
    return 2;
  }
  std::string bytes;
  if (!ReadLimited(sweep.file, SweepFile::kMaxBytes, &bytes)) return 1;
  auto parsed = SweepFile::Parse(bytes, sweep.file);
  if (!parsed) {
    std::fprintf(stderr, "fairground: %s\n", parsed.error().ToString().c_str());
    return 1;
  }
  const SweepFile& file = parsed.value();
  // 3 tunings, 4 levels and 10 seeds make 120 runs. The limit is tested before the plan is built,
  // so an oversized grid is never expanded into a list.
  const size_t total = file.tunings.size() * static_cast<size_t>(s.levels) * static_cast<size_t>(s.seeds);
  if (total > SweepPlan::kMaxRuns) {
    std::fprintf(stderr, "fairground: %s: %zu tunings x %d levels x %d seeds make %zu runs, more than the limit of %zu\n",
                 sweep.file.c_str(), file.tunings.size(), s.levels, s.seeds, total, SweepPlan::kMaxRuns);
    return 1;
  }
  std::vector<std::string> ids;
  for (const SweepFile::Tuning& t : file.tunings) ids.push_back(t.id);
  const SweepPlan plan = SweepPlan::Make(ids, s.levels, s.seeds, static_cast<double>(s.seconds));
  if (sweep.plan) {
    std::fputs(plan.Text().c_str(), stdout);
    return 0;
  }
  // More shards than runs would leave some with nothing to play, so 8 shards of a 6-run plan are
  // refused whatever the index.
  if (count > plan.runs.size()) {
    std::fprintf(stderr, "fairground: --shard %s: the plan has only %zu runs\n", sweep.shard.c_str(), plan.runs.size());
    return 2;
  }
  if (!MakeReportFolder(s.out)) return 1;

  // One TuningFile per tuning id, shared by all the runs that use it.
  std::map<std::string, std::shared_ptr<const TuningFile>> values;
  for (const SweepFile::Tuning& t : file.tunings) values[t.id] = std::make_shared<TuningFile>(t.values);
  // Positions in the plan, counted from 0. As the --shard help gives it, shard 2 of 3 over 8 runs
  // plays 1, 4 and 7.
  std::vector<size_t> chosen;
  if (count > 0) {
    chosen = plan.Shard(index, count);
  } else {
    for (size_t i = 0; i < plan.runs.size(); ++i) chosen.push_back(i);
  }
  std::vector<ReportRun> runs;
  for (size_t i : chosen) {
    const SweepPlan::Run& r = plan.runs[i];
    runs.push_back({r.seed, r.level, r.tuning, values.at(r.tuning), sweep.file + ": " + r.tuning});
  }
  // hardware_concurrency() may return 0 when the number is unknown; at least one job is used then.
  const int jobs = s.jobs > 0 ? s.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  Progress("report: %zu runs (%d levels x %d seeds x %zu tunings%s) of up to %.0f game seconds, %d at a time\n",
           runs.size(), s.levels, s.seeds, ids.size(),
           count ? (", shard " + sweep.shard).c_str() : "", static_cast<double>(s.seconds), jobs);
  const auto start = std::chrono::steady_clock::now();
  std::vector<RunSeries> series;
  if (!PlayReportRuns(runs, s.seconds, jobs, &series)) return 1;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (count == 0) {
    ReportManifest manifest;
    manifest.levels = s.levels;
    manifest.seconds = s.seconds;
    manifest.sweep = sweep.file;
    nlohmann::ordered_json summary;
    if (!WriteReport(series, s.tables, s.out, &summary) ||
        !WriteSweepManifest(manifest, file.tunings, static_cast<uint64_t>(s.seeds), s.out))
      return 1;
    if (s.tables.json) {
      PrintSummary(std::move(summary), manifest, s.out, wall);
      return 0;
    }
  } else {
    ShardFile shard;
    shard.plan = plan.Fingerprint();
    shard.runs = plan.runs.size();
    shard.seconds = plan.seconds;
    shard.index = index;
    shard.count = count;
    // The shard keeps only the tunings its own runs use. Looping over the file's list rather than
    // the set keeps them in the sweep file's order.
    std::set<std::string> used;
    for (size_t i : chosen) used.insert(plan.runs[i].tuning);
    for (const SweepFile::Tuning& t : file.tunings)
      if (used.count(t.id)) shard.tunings.push_back(t);
    // series[k] belongs to chosen[k]: this relies on PlayReportRuns giving one series per run, in
    // the order of `runs`. The series are moved out and must not be used afterwards.
    for (size_t k = 0; k < chosen.size(); ++k)
      shard.entries.push_back({chosen[k], plan.runs[chosen[k]], std::move(series[k])});
    // From here to the end of the block `file` is the shard's path and hides the sweep file of
    // that name.
    const fs::path file = fs::path(s.out) / ShardFile::FileName(index, count);
    if (!WriteWhole(file, shard.Write())) return 1;
    if (s.tables.json) {
      const nlohmann::ordered_json doc = {{"shard", file.string()}, {"runs", chosen.size()}, {"wall_time", wall}};
      // With `replace`, a path that is not valid UTF-8 is printed with substitute characters; the
      // default handler would throw.
      std::printf("%s\n", doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
      return 0;
    }
    std::printf("written: %s\n", file.string().c_str());
  }
  std::printf("wall time: %.1f s\n", wall);
  return 0;
}

}  // namespace fg::app
