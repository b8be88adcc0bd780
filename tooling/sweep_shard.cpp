/*
 * Writes and reads the text file that carries one shard's share of a sweep, and joins a full set
 * of shards back into the plan's order. Parse goes line by line: the header fixes the shard's
 * place in the plan, tuning lines follow, then each run's line with its series below it. It
 * accepts only the exact runs this shard should hold, in order. MergeShards builds on that: with
 * every shard there once, each run has one slot, and the rebuilt plan must hash to the fingerprint
 * the files carry.
 */
#include "tooling/sweep_shard.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

#include "tooling/sweep_file.h"

namespace fg {
namespace {

constexpr const char* kShardMagic = "fairground-shard";

std::vector<std::string_view> SpaceSeparated(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  // The <= lets an empty line give one empty word, so w[0] can be read for any line. Two spaces in
  // a row give an empty word between them, which throws off the word counts checked by the
  // callers.
  while (i <= line.size()) {
    const size_t j = std::min(line.find(' ', i), line.size());
    out.push_back(line.substr(i, j - i));
    i = j + 1;
  }
  return out;
}

template <typename T>
bool ParseNumber(std::string_view w, T lo, T hi, T* out) {
  // The whole word must be used up, so "12x" fails, and a NaN fails both range tests. *out may
  // already be written when this returns false, so callers give up on failure.
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), *out);
  return ec == std::errc() && end == w.data() + w.size() && !w.empty() && w[0] != '+' &&
         *out >= lo && *out <= hi;
}

bool ParseHex(std::string_view w, uint64_t* out) {
  if (w.size() != 16) return false;
  // from_chars takes hex digits of either case and no 0x. With the length and the case test, each
  // value has exactly one accepted spelling.
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), *out, 16);
  if (ec != std::errc() || end != w.data() + w.size()) return false;
  for (char c : w)
    if (c >= 'A' && c <= 'F') return false;  // written in lower case only
  return true;
}

std::string Hex(uint64_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// The same three decimals that SweepPlan::Fingerprint hashes, so writing the time to a file and
// reading it back does not change the plan's fingerprint.
std::string SecondsText(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", s);
  return buf;
}

// Runs of shard `index` of `count` in a plan of `runs`.
size_t ShardSize(size_t runs, size_t index, size_t count) {
  // For 10 runs in 3 shards: (10-1)/3+1 = 4 for shard 1, then 8/3+1 = 3 and 7/3+1 = 3. The first
  // test keeps runs - index from wrapping below zero. The index must be at least 1.
  return index > runs ? 0 : (runs - index) / count + 1;
}

// A merge fails for the set of shards, not for one file.
LoadError Failed(std::string message) { return {"", "", std::move(message)}; }

}  // namespace

std::string ShardFile::FileName(size_t index, size_t count) {
  return "shard-" + std::to_string(index) + "-of-" + std::to_string(count) + ".run";
}

std::string ShardFile::Write() const {
  std::string out = std::string(kShardMagic) + " " + std::to_string(kVersion) + "\n";
  out += "plan " + Hex(plan) + " runs " + std::to_string(runs) + " seconds " + SecondsText(seconds) + "\n";
  out += "shard " + std::to_string(index) + " of " + std::to_string(count) + "\n";
  // Tunings go before the runs because Parse takes no tuning line once it has read a run.
  for (const SweepFile::Tuning& t : tunings) out += "tuning " + t.id + " " + t.values.Write() + "\n";
  for (const Entry& e : entries) {
    const std::string text = e.series.Write();
    // The line count tells Parse where this series ends, as its text is copied in unmarked. The
    // series must end in a newline, or the next run's line would join its last one.
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    out += "run " + std::to_string(e.index) + " " + LineOf(e.run) + " lines " + std::to_string(lines) + "\n";
    out += text;
  }
  return out;
}

Result<ShardFile> ShardFile::Parse(std::string_view text, const std::string& source) {
  if (text.size() > kMaxBytes)
    return LoadError{source, "", "larger than the limit of " + std::to_string(kMaxBytes) + " bytes"};
  ShardFile s;
  size_t pos = 0;
  size_t lineNo = 0;
  // The next line, without its newline; false at the end of the text.
  auto next = [&](std::string_view* line) {
    // A final newline makes no extra empty line: "a\nb\n" and "a\nb" both give two lines. pos and
    // lineNo move together, so errors and the series slices below agree on the place.
    if (pos >= text.size()) return false;
    const size_t nl = text.find('\n', pos);
    const size_t end = nl == std::string_view::npos ? text.size() : nl;
    *line = text.substr(pos, end - pos);
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
    ++lineNo;
    return true;
  };
  auto fail = [&](const std::string& field, const std::string& message) {
    return LoadError{source, "line " + std::to_string(std::max<size_t>(lineNo, 1)) + ": " + field, message};
  };
  std::string_view line;
  const std::string magic = std::string(kShardMagic) + " " + std::to_string(kVersion);
  if (!next(&line) || line != magic)
    return fail("format", "not a sweep shard (the first line must be \"" + magic + "\")");

  if (!next(&line)) return fail("plan", "missing");
  auto w = SpaceSeparated(line);
  if (w.size() != 6 || w[0] != "plan" || w[2] != "runs" || w[4] != "seconds")
    return fail("plan", "must be \"plan HEX runs N seconds S\"");
  if (!ParseHex(w[1], &s.plan)) return fail("plan", "'" + std::string(w[1]) + "' is not 16 hex digits");
  // At least one run, since the index check below uses s.runs - 1 as its upper bound.
  if (!ParseNumber<size_t>(w[3], 1, SweepPlan::kMaxRuns, &s.runs))
    return fail("plan.runs", "not a count from 1 to " + std::to_string(SweepPlan::kMaxRuns));
  if (!ParseNumber<double>(w[5], 1.0, RunSeries::kMaxTime, &s.seconds))
    return fail("plan.seconds", "not a time from 1 to 86400");

  if (!next(&line)) return fail("shard", "missing");
  w = SpaceSeparated(line);
  if (w.size() != 4 || w[0] != "shard" || w[2] != "of") return fail("shard", "must be \"shard I of N\"");
  // The count is read before the index because it is the index's upper bound. With index <= count
  // <= runs, every shard is due at least one run.
  if (!ParseNumber<size_t>(w[3], 1, s.runs, &s.count))
    return fail("shard.count", "not a count from 1 to the plan's " + std::to_string(s.runs) + " runs");
  if (!ParseNumber<size_t>(w[1], 1, s.count, &s.index))
    return fail("shard.index", "not a number from 1 to " + std::to_string(s.count));

  const size_t expected = ShardSize(s.runs, s.index, s.count);
  // Each pass takes either one tuning line or one run line together with all the lines of its
  // series.
  while (next(&line)) {
    w = SpaceSeparated(line);
    if (w[0] == "tuning" && s.entries.empty()) {
      // "tuning ID JSON": the JSON is the rest of the line.
      if (w.size() < 3) return fail("tuning", "must be \"tuning ID VALUES\"");
      if (!ValidTuningId(w[1])) return fail("tuning.id", "'" + std::string(w[1]) + "' is not a tuning id");
      for (const SweepFile::Tuning& t : s.tunings)
        if (t.id == w[1]) return fail("tuning.id", "'" + t.id + "' is there twice");
      // Taken from the line, not from the words, because the JSON may hold spaces itself. The 2 is
      // for the two spaces before it: in "tuning t1 {}" it starts at 6 + 2 + 2 = 10.
      const std::string_view json = line.substr(w[0].size() + w[1].size() + 2);
      auto values = TuningFile::Parse(json, source + " line " + std::to_string(lineNo) + " tuning " +
                                                std::string(w[1]));
      if (!values) return values.error();
      s.tunings.push_back({std::string(w[1]), std::move(values.value())});
      continue;
    }
    if (w.size() != 7 || w[0] != "run" || w[5] != "lines")
      return fail("run", "must be \"run INDEX LEVEL SEED TUNING lines N\"");
    Entry e;
    // The plan index due next: shard 2 of 3 with two runs read expects 1 + 2 * 3 = 7. Insisting on
    // it rules out gaps, repeats and runs of another shard in one test.
    const size_t want = s.index - 1 + s.entries.size() * s.count;
    if (s.entries.size() >= expected)
      return fail("run", "one run more than the " + std::to_string(expected) + " of this shard");
    if (!ParseNumber<size_t>(w[1], 0, s.runs - 1, &e.index) || e.index != want)
      return fail("run.index", "'" + std::string(w[1]) + "' is not this shard's next run, " +
                                   std::to_string(want));
    if (!ParseNumber<int32_t>(w[2], 1, kMaxLevel, &e.run.level))
      return fail("run.level", "not a level from 1 to " + std::to_string(kMaxLevel));
    if (!ParseNumber<uint64_t>(w[3], 1, kMaxSeed, &e.run.seed))
      return fail("run.seed", "not a seed from 1 to " + std::to_string(kMaxSeed));
    if (!ValidTuningId(w[4])) return fail("run.tuning", "'" + std::string(w[4]) + "' is not a tuning id");
    e.run.tuning = w[4];
    if (std::none_of(s.tunings.begin(), s.tunings.end(),
                     [&](const SweepFile::Tuning& t) { return t.id == e.run.tuning; }))
      return fail("run.tuning", "'" + e.run.tuning + "' has no tuning line");
    size_t lines = 0;
    // A run's text is bounded by the file's size; the count only says where it ends.
    if (!ParseNumber<size_t>(w[6], 1, text.size(), &lines))
      return fail("run.lines", "not a count of lines from 1");
    // The loop only steps over the lines, to find where the series ends and keep lineNo right. The
    // slice from `start` to `pos` then holds them unchanged, with their last newline.
    const size_t start = pos, firstLine = lineNo + 1;
    for (size_t i = 0; i < lines; ++i)
      if (!next(&line)) return fail("run.lines", "the file ends inside the run");
    auto series = RunSeries::Parse(text.substr(start, pos - start),
                                   source + " (run " + std::to_string(e.index) + " from line " +
                                       std::to_string(firstLine) + ")");
    if (!series) return series.error();
    e.series = std::move(series.value());
    // The run's line decides seed, level and tuning, over whatever the series text gave.
    e.series.seed = e.run.seed;
    e.series.level = e.run.level;
    e.series.tuning = e.run.tuning;
    s.entries.push_back(std::move(e));
  }
  // Only a shortage can be left here, as a surplus run already failed in the loop. A file cut off
  // between two runs reads well up to its end and is caught by this count.
  if (s.entries.size() != expected)
    return LoadError{source, "", "cut short: holds " + std::to_string(s.entries.size()) + " of the " +
                                     std::to_string(expected) + " runs of shard " +
                                     std::to_string(s.index) + " of " + std::to_string(s.count)};
  return s;
}

// Takes the shards by value because the series are moved out of them at the end. The maps below
// point into `shards`, so it must not grow or shrink before then. If given, `tunings` may already
// be changed when a later check fails.
Result<std::vector<RunSeries>> MergeShards(std::vector<NamedShard> shards,
                                           std::vector<SweepFile::Tuning>* tunings) {
  if (shards.empty()) {
    return Failed("no shards to merge");
  }
  const ShardFile& first = shards[0].shard;
  // One slot more than there are shards, so that an index from 1 can be used directly. Each
  // shard's index must lie within 1 to its count, as Parse makes sure.
  std::vector<const NamedShard*> byIndex(first.count + 1, nullptr);
  for (const NamedShard& n : shards) {
    const ShardFile& s = n.shard;
    // The counts must be known equal before s.index is used on byIndex, which is sized by the
    // first shard's count. The times can be compared exactly, as each is read from the same
    // three-decimal text.
    if (s.plan != first.plan || s.runs != first.runs || s.count != first.count ||
        s.seconds != first.seconds) {
      return Failed(n.file + " is shard " + std::to_string(s.index) + " of " +
                    std::to_string(s.count) + " of plan " + Hex(s.plan) + " (" +
                    std::to_string(s.runs) + " runs), but " + shards[0].file + " is of plan " +
                    Hex(first.plan) + " (" + std::to_string(first.runs) + " runs) in " +
                    std::to_string(first.count) + " shards");
    }
    if (byIndex[s.index]) {
      return Failed("shard " + std::to_string(s.index) + " of " + std::to_string(s.count) +
                    " is there twice: " + byIndex[s.index]->file + " and " + n.file);
    }
    byIndex[s.index] = &n;
  }
  std::string missing;
  size_t missed = 0;
  for (size_t i = 1; i <= first.count; ++i)
    if (!byIndex[i]) {
      // Only the first ten numbers are named, but all are counted, so the message can end in "..."
      // and choose between "is" and "are".
      if (++missed <= 10) missing += (missing.empty() ? "" : ", ") + std::to_string(i);
    }
  if (missed > 0) {
    return Failed(std::string(missed == 1 ? "shard " : "shards ") + missing +
                  (missed > 10 ? "..." : "") + " of " + std::to_string(first.count) +
                  (missed == 1 ? " is" : " are") + " missing");
  }
  // A tuning id means one set of values: compared by their written form.
  std::map<std::string, std::pair<std::string, const NamedShard*>> valuesOf;
  std::map<std::string, const SweepFile::Tuning*> byId;
  for (const NamedShard& n : shards)
    for (const SweepFile::Tuning& t : n.shard.tunings) {
      const std::string written = t.values.Write();
      // try_emplace keeps the first shard's values, so each later one is compared with those and
      // both files can be named.
      const auto [at, added] = valuesOf.try_emplace(t.id, written, &n);
      if (!added && at->second.first != written) {
        return Failed("the tuning '" + t.id + "' is " + written + " in " + n.file + " but " +
                      at->second.first + " in " + at->second.second->file +
                      ": the shards were played with different sweep files");
      }
      byId.try_emplace(t.id, &t);
    }
  if (tunings) {
    // In the order of the plan's first run of each.
    std::map<std::string, size_t> firstRun;
    for (const NamedShard& n : shards)
      for (const ShardFile::Entry& e : n.shard.entries) {
        // A tuning's runs are spread over several shards, which may come in any order, so the
        // lowest index has to be sought across all. With two tunings of four runs each, the first
        // gets 0 and the second 4, which restores the plan's order. A tuning that no run plays is
        // left out.
        const auto [at, added] = firstRun.try_emplace(e.run.tuning, e.index);
        if (!added) at->second = std::min(at->second, e.index);
      }
    std::vector<std::pair<size_t, std::string>> order;
    for (const auto& [id, index] : firstRun) order.emplace_back(index, id);
    std::sort(order.begin(), order.end());
    tunings->clear();
    for (const auto& [index, id] : order) {
      const auto values = byId.find(id);
      if (values == byId.end()) {
        return Failed("run " + std::to_string(index) + " plays the tuning '" + id +
                      "', which no shard holds");
      }
      // Copied, since the pointer leads into `shards`, which ends with this call.
      tunings->push_back(*values->second);
    }
  }
  SweepPlan plan;
  plan.seconds = first.seconds;
  // Every slot gets filled: each shard is present once and complete, and the strides together
  // cover each index once. For 10 runs in 3 shards that is 4 + 3 + 3.
  plan.runs.resize(first.runs);
  std::vector<RunSeries> runs(first.runs);
  for (NamedShard& n : shards)
    for (ShardFile::Entry& e : n.shard.entries) {
      // The run is copied, not moved, because its seed, level and tuning are still needed below
      // for the series.
      plan.runs[e.index] = e.run;
      RunSeries& r = runs[e.index] = std::move(e.series);
      r.seed = e.run.seed;
      r.level = e.run.level;
      r.tuning = e.run.tuning;
    }
  // The shards have so far only been found to agree with each other. Hashing the run lines in plan
  // order with the time shows whether their levels, seeds and tuning ids are those the plan was
  // made of.
  if (plan.Fingerprint() != first.plan) {
    return Failed("the shards' runs do not make up plan " + Hex(first.plan) + " (they make " +
                  Hex(plan.Fingerprint()) + "): a shard was changed");
  }
  return runs;
}

}  // namespace fg
