// A state dump's bytes (another run's, for `replay --compare`): parsed, or refused naming the
// file and the line; a parsed one writes out to text that parses to the same dump.
#include "tooling/state_dump.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"

FG_FUZZ_TARGET(state_dump) {
  const std::string text = fg::fuzz::Text(data, size);
  auto parsed = fg::StateDump::Parse(text, "run.dump");
  if (!parsed) {
    FG_FUZZ_CHECK(parsed.error().file == "run.dump");
    FG_FUZZ_CHECK(!parsed.error().message.empty());
    return;
  }
  for (size_t i = 0; i < parsed->objects.size(); ++i)
    FG_FUZZ_CHECK(parsed->objects[i].depth <= (i == 0 ? 0 : parsed->objects[i - 1].depth + 1));
  auto again = fg::StateDump::Parse(parsed->Write(), "again.dump");
  FG_FUZZ_CHECK(again.ok());
  FG_FUZZ_CHECK(again->frame == parsed->frame);
  FG_FUZZ_CHECK(!fg::StateDump::FirstDifference(parsed.value(), again.value()));
}
