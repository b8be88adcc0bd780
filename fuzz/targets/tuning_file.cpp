// A tuning file's bytes: parsed into checked values, or refused naming the file; the values'
// written form (what shard files and report.json carry) reads back to itself.
#include "tooling/tuning_file.h"
#include <cmath>
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"

FG_FUZZ_TARGET(tuning_file) {
  const std::string text = fg::fuzz::Text(data, size);
  auto parsed = fg::TuningFile::Parse(text, "tuning.json");
  if (!parsed) {
    FG_FUZZ_CHECK(parsed.error().file == "tuning.json");
    FG_FUZZ_CHECK(!parsed.error().message.empty());
    return;
  }
  for (const auto& v : parsed->values) FG_FUZZ_CHECK(std::isfinite(v.number));
  const std::string written = parsed->Write();
  auto again = fg::TuningFile::Parse(written, "written");
  FG_FUZZ_CHECK(again.ok());
  FG_FUZZ_CHECK(again->Write() == written);
}
