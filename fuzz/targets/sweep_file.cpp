// A sweep file's bytes: tunings with unique, well-formed ids and checked values, or refused
// naming the file.
#include "tooling/sweep_file.h"
#include <cmath>
#include <set>
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"

FG_FUZZ_TARGET(sweep_file) {
  const std::string text = fg::fuzz::Text(data, size);
  auto parsed = fg::SweepFile::Parse(text, "sweep.json");
  if (!parsed) {
    FG_FUZZ_CHECK(parsed.error().file == "sweep.json");
    FG_FUZZ_CHECK(!parsed.error().message.empty());
    return;
  }
  FG_FUZZ_CHECK(!parsed->tunings.empty() && parsed->tunings.size() <= fg::SweepFile::kMaxTunings);
  std::set<std::string> ids;
  for (const auto& t : parsed->tunings) {
    FG_FUZZ_CHECK(fg::ValidTuningId(t.id));
    FG_FUZZ_CHECK(ids.insert(t.id).second);
    for (const auto& v : t.values.values) FG_FUZZ_CHECK(std::isfinite(v.number));
  }
}
