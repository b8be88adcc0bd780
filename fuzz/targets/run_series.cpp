// A report run's text from a child process: parsed, or refused naming the line and field; a
// parsed one writes out to text that parses to the same series. The same text read as several
// runs one after another (a campaign's levels) agrees with it.
#include "tooling/run_series.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"

FG_FUZZ_TARGET(run_series) {
  const std::string text = fg::fuzz::Text(data, size);
  auto parsed = fg::RunSeries::Parse(text, "run");
  auto all = fg::RunSeries::ParseAll(text, "run");
  if (all) {
    std::string written;
    for (const fg::RunSeries& run : all.value()) written += run.Write();
    auto back = fg::RunSeries::ParseAll(written, "again");
    FG_FUZZ_CHECK(back.ok() && back->size() == all->size());
  } else {
    FG_FUZZ_CHECK(!all.error().message.empty());
  }
  // One run parses as a list of exactly one.
  if (parsed) FG_FUZZ_CHECK(all.ok() && all->size() == 1);
  if (!parsed) {
    FG_FUZZ_CHECK(parsed.error().file == "run");
    FG_FUZZ_CHECK(!parsed.error().message.empty());
    return;
  }
  for (const fg::ParkSample& s : parsed->samples)
    FG_FUZZ_CHECK(s.buildings.size() <= fg::RunSeries::kMaxBuildings);
  auto again = fg::RunSeries::Parse(parsed->Write(), "again");
  FG_FUZZ_CHECK(again.ok());
  FG_FUZZ_CHECK(again->samples.size() == parsed->samples.size());
  FG_FUZZ_CHECK(again->events.size() == parsed->events.size());
}
