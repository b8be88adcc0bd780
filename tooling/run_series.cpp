/*
 * Writes a run as lines of text, reads such text back under strict limits, and sorts runs into
 * groups. Write and Parse share one format: a first line with the magic word and version, then
 * "sample", "event" and "flow" lines of space-separated words, with "-" for an empty field.
 * ParseAll cuts a text of several runs at those first lines and hands each piece to Parse. Level,
 * tuning and seed are not part of the text, so the caller has to set them before
 * GroupByLevelAndTuning can sort parsed runs by them.
 */
#include "tooling/run_series.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

namespace fg {
namespace {

constexpr const char* kSeriesMagic = "fairground-run";
constexpr int32_t kMaxCount = 100000000;  // money, visitors, cells and levels stay below this

// The kinds a file may name. `unknow` is among them, so a sample that holds a building of that
// kind can be read back.
constexpr buildingType kSeriesKinds[] = {
    buildingType::ticket, buildingType::coffee,    buildingType::bear,   buildingType::baloon,
    buildingType::muma,   buildingType::motianlun, buildingType::cangKu, buildingType::unknow};

// Keeps empty pieces: "a,,b" gives three, and "a\n" split at the newline gives "a" and "". An
// empty text gives one empty piece, so callers can read the first element without a check. The
// pieces are views into `text` and must not outlive it.
std::vector<std::string_view> SplitAt(std::string_view text, char by) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i <= text.size()) {
    const size_t j = std::min(text.find(by, i), text.size());
    out.push_back(text.substr(i, j - i));
    i = j + 1;
  }
  return out;
}

// The whole word has to be a number: "12x", "+5" and an empty word fail, and so does a value too
// large for the type. `out` may have been written even when the result is false, as with "-1".
bool ParseCount(std::string_view w, int32_t* out) {
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), *out);
  return ec == std::errc() && end == w.data() + w.size() && *out >= 0 && *out <= kMaxCount;
}

constexpr int64_t kMaxMoney = 1000000000000;  // 10^12 gold

// As ParseCount, but in 64 bits, because the limit of 10^12 does not fit an int32_t.
bool ParseMoney(std::string_view w, int64_t* out) {
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), *out);
  return ec == std::errc() && end == w.data() + w.size() && *out >= 0 && *out <= kMaxMoney;
}

bool ParseTime(std::string_view w, double* out) {
  // from_chars also reads "inf" and "nan" as numbers, hence the test for a finite value.
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), *out);
  return ec == std::errc() && end == w.data() + w.size() && std::isfinite(*out) && *out >= 0 &&
         *out <= RunSeries::kMaxTime;
}

bool ParseKind(std::string_view w, buildingType* out) {
  for (buildingType k : kSeriesKinds)
    if (ToString(k) == w) {
      *out = k;
      return true;
    }
  return false;
}

// A building's name as BuildingName writes it: a kind, then "#N" for N from 2.
bool ValidBuildingName(std::string_view w) {
  // Leaves one spelling per building, so names can be compared as strings: "coffee" and "coffee#2"
  // pass, "coffee#1" and "coffee#02" do not.
  const size_t hash = w.find('#');
  buildingType kind;
  if (!ParseKind(w.substr(0, hash), &kind)) return false;
  if (hash == std::string_view::npos) return true;
  int32_t n = 0;
  // ParseCount comes first because it refuses an empty word, for which front() would be undefined.
  return ParseCount(w.substr(hash + 1), &n) && n >= 2 && w.substr(hash + 1).front() != '0';
}

// Two decimals, so a time read back can differ from the one written: 3.14159 becomes "3.14".
std::string TimeText(double t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", t);
  return buf;
}

}  // namespace

// Samples, events and flows go out as three blocks, each in its list's own order. Parse needs the
// times within a block not to go back.
std::string RunSeries::Write() const {
  std::string out = std::string(kSeriesMagic) + " " + std::to_string(kVersion) + "\n";
  for (const ParkSample& s : samples) {
    std::string levels;
    for (const BuildingLevel& b : s.buildings)
      levels += (levels.empty() ? "" : ",") + ToString(b.kind) + ":" + std::to_string(b.level);
    // The "-" keeps the number of words fixed, which Parse checks; "done" is the one optional
    // word. A line looks like "sample 30.00 120 8 24 ticket:1,coffee:2".
    out += "sample " + TimeText(s.time) + " " + std::to_string(s.money) + " " +
           std::to_string(s.visitors) + " " + std::to_string(s.cellsOpen) + " " +
           (levels.empty() ? "-" : levels) + (s.levelDone ? " done" : "") + "\n";
  }
  for (const ParkEvent& e : events)
    out += "event " + TimeText(e.time) + " " + ToString(e.kind) + " " +
           (e.building.empty() ? "-" : e.building) + " " + std::to_string(e.level) + "\n";
  for (const MoneyFlow& f : flows) {
    std::string earned, stockOut;
    for (const auto& [name, gold] : f.earned)
      earned += (earned.empty() ? "" : ",") + name + ":" + std::to_string(gold);
    for (const auto& [name, seconds] : f.stockOut)
      stockOut += (stockOut.empty() ? "" : ",") + name + ":" + TimeText(seconds);
    // Eight words in the order Parse reads them by position: the longest wait comes before the
    // stock-outs, which stand last.
    out += "flow " + TimeText(f.time) + " " + (earned.empty() ? "-" : earned) + " " +
           std::to_string(f.spentOnUnlocks) + " " + std::to_string(f.spentOnLevelUps) + " " +
           TimeText(f.waitedBroke) + " " + TimeText(f.longestWait) + " " +
           (stockOut.empty() ? "-" : stockOut) + "\n";
  }
  return out;
}

// Stops at the first line that breaks a rule and returns an error naming `source`, the line and
// the field; a partly read run is not returned. The three kinds of line may be mixed, as each
// list's times are checked only against that list.
Result<RunSeries> RunSeries::Parse(std::string_view text, const std::string& source) {
  // Checked before the text is split, which bounds the memory the lines can take.
  if (text.size() > kMaxBytes)
    return LoadError{source, "", "larger than the limit of " + std::to_string(kMaxBytes) + " bytes"};
  RunSeries r;
  int line_no = 0;
  auto fail = [&](const std::string& field, const std::string& message) {
    return LoadError{source, "line " + std::to_string(line_no) + ": " + field, message};
  };
  const auto lines = SplitAt(text, '\n');
  for (std::string_view line : lines) {
    ++line_no;
    // Only an empty last piece is let through. An empty line further up reaches the checks below
    // and is refused.
    if (line.empty() && line_no == static_cast<int>(lines.size())) break;  // the final newline
    const auto w = SplitAt(line, ' ');
    if (line_no == 1) {
      // Version 1 is taken as well as the current one, and the lines that follow are read by the
      // same rules for both.
      if (w.size() != 2 || w[0] != kSeriesMagic ||
          (w[1] != std::to_string(kVersion) && w[1] != "1"))
        return fail("format", std::string("not a report run (the first line must be \"") +
                                  kSeriesMagic + " " + std::to_string(kVersion) + "\")");
      continue;
    }
    if (w[0] == "sample") {
      // A doubled space makes an empty word, so it fails here or in the field it shifts into.
      if (w.size() != 6 && !(w.size() == 7 && w[6] == "done"))
        return fail("sample", "takes a time, money, visitors, cells, levels and maybe \"done\"");
      ParkSample s;
      if (!ParseTime(w[1], &s.time)) return fail("sample.time", "not a time from 0 to 86400");
      // Equal times are allowed, a step back is not.
      if (!r.samples.empty() && s.time < r.samples.back().time)
        return fail("sample.time", "goes back");
      const char* names[] = {"sample.money", "sample.visitors", "sample.cells"};
      int32_t* fields[] = {&s.money, &s.visitors, &s.cellsOpen};
      for (int i = 0; i < 3; ++i)
        if (!ParseCount(w[2 + i], fields[i]))
          return fail(names[i], "not a count from 0 to " + std::to_string(kMaxCount));
      if (w[5] != "-") {
        const auto parts = SplitAt(w[5], ',');
        if (parts.size() > kMaxBuildings)
          return fail("sample.levels", "more than " + std::to_string(kMaxBuildings) + " buildings");
        for (std::string_view part : parts) {
          const size_t colon = part.find(':');
          BuildingLevel b;
          // Splits at the first colon; a second one ends up in the number and makes ParseCount
          // fail.
          if (colon == std::string_view::npos || !ParseKind(part.substr(0, colon), &b.kind) ||
              !ParseCount(part.substr(colon + 1), &b.level))
            return fail("sample.levels", "'" + std::string(part) + "' is not kind:level");
          s.buildings.push_back(b);
        }
      }
      // The check on the word count has already made sure that a seventh word is "done".
      s.levelDone = w.size() == 7;
      r.samples.push_back(std::move(s));
    } else if (w[0] == "event") {
      if (w.size() != 5) return fail("event", "takes a time, a kind, a building and a level");
      ParkEvent e;
      if (!ParseTime(w[1], &e.time)) return fail("event.time", "not a time from 0 to 86400");
      if (!r.events.empty() && e.time < r.events.back().time) return fail("event.time", "goes back");
      if (w[2] == "unlock") e.kind = ParkEvent::Kind::kUnlock;
      else if (w[2] == "level-up") e.kind = ParkEvent::Kind::kLevelUp;
      else if (w[2] == "level-done") e.kind = ParkEvent::Kind::kLevelDone;
      else return fail("event.kind", "'" + std::string(w[2]) + "' (unlock, level-up or level-done)");
      if (w[3] != "-") {
        if (!ValidBuildingName(w[3])) return fail("event.building", "'" + std::string(w[3]) + "' is no building");
        e.building = w[3];
      }
      if (!ParseCount(w[4], &e.level))
        return fail("event.level", "not a count from 0 to " + std::to_string(kMaxCount));
      r.events.push_back(std::move(e));
    } else if (w[0] == "flow") {
      if (w.size() != 8)
        return fail("flow", "takes a time, the gold per building, unlocks, level-ups, waits and stock-outs");
      MoneyFlow f;
      if (!ParseTime(w[1], &f.time)) return fail("flow.time", "not a time from 0 to 86400");
      // FlowAt in the chart code walks the flows forward and takes the last as the run's totals,
      // so it depends on this order.
      if (!r.flows.empty() && f.time < r.flows.back().time) return fail("flow.time", "goes back");
      // Reads a "name:amount,name:amount" list for both the gold and the stock-outs. `add` parses
      // the amount and stores the pair; when it returns false, the pair is reported like a badly
      // formed one. An empty optional means success.
      auto pairs = [&](std::string_view list, const char* field, auto&& add) -> std::optional<LoadError> {
        if (list == "-") return std::nullopt;
        const auto parts = SplitAt(list, ',');
        if (parts.size() > kMaxBuildings)
          return fail(field, "more than " + std::to_string(kMaxBuildings) + " buildings");
        for (std::string_view part : parts) {
          const size_t colon = part.find(':');
          if (colon == std::string_view::npos || !ValidBuildingName(part.substr(0, colon)) ||
              !add(std::string(part.substr(0, colon)), part.substr(colon + 1)))
            return fail(field, "'" + std::string(part) + "' is not building:amount");
        }
        return std::nullopt;
      };
      // Amounts here are whole gold, while the stock-outs below are seconds with decimals, hence a
      // separate `add` for each.
      if (auto e = pairs(w[2], "flow.earned", [&](std::string name, std::string_view v) {
            int64_t gold = 0;
            if (!ParseMoney(v, &gold)) return false;
            f.earned.emplace_back(std::move(name), gold);
            return true;
          }))
        return *e;
      if (!ParseMoney(w[3], &f.spentOnUnlocks)) return fail("flow.unlocks", "not an amount from 0 to 10^12");
      if (!ParseMoney(w[4], &f.spentOnLevelUps)) return fail("flow.level-ups", "not an amount from 0 to 10^12");
      if (!ParseTime(w[5], &f.waitedBroke)) return fail("flow.broke", "not a time from 0 to 86400");
      if (!ParseTime(w[6], &f.longestWait)) return fail("flow.longest-wait", "not a time from 0 to 86400");
      if (auto e = pairs(w[7], "flow.stock-out", [&](std::string name, std::string_view v) {
            double seconds = 0;
            if (!ParseTime(v, &seconds)) return false;
            f.stockOut.emplace_back(std::move(name), seconds);
            return true;
          }))
        return *e;
      r.flows.push_back(std::move(f));
    } else {
      return fail("item", "'" + std::string(w[0]) + "' is neither a sample, an event nor a flow");
    }
  }
  // An empty text splits into one empty line, which the loop takes for the final newline and
  // leaves without checking the format, so it is refused here.
  if (line_no == 0 || text.empty()) return LoadError{source, "line 1: format", "empty: not a report run"};
  return r;
}

// Gives either the runs in text order or the first error; one bad run fails the whole text.
Result<std::vector<RunSeries>> RunSeries::ParseAll(std::string_view text, const std::string& source) {
  if (text.size() > kMaxBytes)
    return LoadError{source, "", "larger than the limit of " + std::to_string(kMaxBytes) + " bytes"};
  const std::string start = std::string(kSeriesMagic) + " ";
  std::vector<RunSeries> out;
  size_t at = 0;
  int line = 1;  // the first line of the run at `at`
  // The test on `out` sends an empty text through Parse once, so it gives Parse's error and not an
  // empty list.
  while (at < text.size() || out.empty()) {
    size_t next = at;
    int lines = 0;
    // The run goes on up to the next line that starts one.
    do {
      // The first line is stepped over before anything is compared, so a run does not end at its
      // own first line. Each pass moves `next` forward, to the end of the text at the latest.
      const size_t nl = text.find('\n', next);
      next = nl == std::string_view::npos ? text.size() : nl + 1;
      ++lines;
    } while (next < text.size() && text.substr(next, start.size()) != start);
    auto run = Parse(text.substr(at, next - at), source);
    if (!run) {
      // Line numbers count from the start of the whole text.
      LoadError e = run.error();
      if (const size_t colon = e.field.find(':');
          e.field.rfind("line ", 0) == 0 && colon != std::string::npos) {
        const int n = std::atoi(e.field.c_str() + 5);
        e.field = "line " + std::to_string(line + n - 1) + e.field.substr(colon);
      }
      return e;
    }
    out.push_back(std::move(run.value()));
    line += lines;
    at = next;
  }
  return out;
}

// The earliest match counts, so for a building that went up several levels this is its first
// level-up. For the level's end `building` is empty. -1 means it did not happen, which no parsed
// time can be.
double RunSeries::TimeOf(ParkEvent::Kind kind, const std::string& building) const {
  for (const ParkEvent& e : events)
    if (e.kind == kind && e.building == building) return e.time;
  return -1.0;
}

std::vector<RunGroup> GroupByLevelAndTuning(const std::vector<RunSeries>& runs) {
  // Tunings are numbered in the order they first appear over all runs, so a tuning has the same
  // index on every level. The chart uses it as the row.
  std::vector<std::string> tunings;
  // The map's key sorts the groups by level, then by tuning index. The groups hold pointers into
  // `runs`, so the caller must keep that vector alive and unchanged while it uses them.
  std::map<std::pair<int32_t, size_t>, std::vector<const RunSeries*>> groups;
  for (const RunSeries& run : runs) {
    auto at = std::find(tunings.begin(), tunings.end(), run.tuning);
    // insert returns a fresh iterator, which is needed because growing the vector may invalidate
    // the old one.
    if (at == tunings.end()) at = tunings.insert(at, run.tuning);
    groups[{run.level, static_cast<size_t>(at - tunings.begin())}].push_back(&run);
  }
  // Groups exist only for pairs that occur: a tuning not played on a level leaves no empty group
  // there.
  std::vector<RunGroup> out;
  for (auto& [key, group] : groups)
    out.push_back({key.first, tunings[key.second], key.second, std::move(group)});
  return out;
}

}  // namespace fg
