#pragma once
// One report run: a level played from a fresh save with one seed and tuning, its park sampled
// every game second and its milestones. A report plays each run in a child process, which
// hands it back to the parent as text:
//
//   fairground-run 2                          format and version, the first line
//   sample 12.5 830 14 23 ticket:1,coffee:2   time, money, visitors, cells open, the open
//                                             buildings' levels ("-" for none)
//   event 40.1 unlock coffee#2 1              time, unlock|level-up|level-done, building
//   event 97.3 level-done - 0                 ("-" for none) and its level after it
//   flow 12 ticket:40,coffee:12 200 0 3.5 8.2 coffee:1.5
//                                             where the money went up to that time (money_flow.h):
//                                             gold taken in per building ("-" for none), paid
//                                             into unlocks, into level-ups, seconds with nothing
//                                             affordable, the longest queue wait, seconds of
//                                             stock-out per goods stand ("-" for none)
//
// Version 1 had no flow lines and still reads.
// Times never go backwards within samples or within events.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/resources/load_result.h"
#include "tooling/money_flow.h"
#include "tooling/park_events.h"
#include "tooling/park_sample.h"

namespace fg {

struct RunSeries {
  static constexpr int kVersion = 2;
  static constexpr size_t kMaxBytes = 64u << 20;
  static constexpr double kMaxTime = 86400.0;  // a day of game time
  static constexpr size_t kMaxBuildings = 64;  // per sample

  // Who played it (not part of the text: the parent knows).
  uint64_t seed = 0;
  int32_t level = 0;
  std::string tuning;

  std::vector<ParkSample> samples;
  std::vector<ParkEvent> events;
  std::vector<MoneyFlow> flows;  // once a game second and at the end; the last holds the totals

  std::string Write() const;
  // `source` names the text in errors, with "line N: field" as the field.
  static Result<RunSeries> Parse(std::string_view text, const std::string& source);
  // Several runs written one after another (a campaign's levels), each from its first line.
  static Result<std::vector<RunSeries>> ParseAll(std::string_view text, const std::string& source);

  // The time of the first event of that kind and building, or a negative number.
  double TimeOf(ParkEvent::Kind kind, const std::string& building) const;
};

// The runs of one level and tuning, across the seeds.
struct RunGroup {
  int32_t level = 0;
  std::string tuning;
  size_t tuningIndex = 0;  // in the order the tunings first appear
  std::vector<const RunSeries*> runs;
};

// By level, then tuning; the runs keep their order.
std::vector<RunGroup> GroupByLevelAndTuning(const std::vector<RunSeries>& runs);

}  // namespace fg
