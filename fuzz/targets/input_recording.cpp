// A recording file's bytes: parsed, or refused naming the file and the line; a parsed one
// writes out to text that parses to the same recording.
#include "tooling/input_recording.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"

FG_FUZZ_TARGET(input_recording) {
  const std::string text = fg::fuzz::Text(data, size);
  auto parsed = fg::InputRecording::Parse(text, "run.rec");
  if (!parsed) {
    FG_FUZZ_CHECK(parsed.error().file == "run.rec");
    FG_FUZZ_CHECK(!parsed.error().message.empty());
    return;
  }
  FG_FUZZ_CHECK(parsed->frames <= fg::InputRecording::kMaxFrames);
  // A replay of it is bounded work, and it was not cut before its last hash.
  FG_FUZZ_CHECK(fg::InputRecording::HashesOf(parsed->frames, parsed->every) <=
                fg::InputRecording::kMaxHashes);
  FG_FUZZ_CHECK(parsed->frames == 0 ||
                (!parsed->hashes.empty() && parsed->hashes.back().frame == parsed->frames));
  auto again = fg::InputRecording::Parse(parsed->Write(), "again.rec");
  FG_FUZZ_CHECK(again.ok());
  FG_FUZZ_CHECK(again->seed == parsed->seed && again->frames == parsed->frames);
  FG_FUZZ_CHECK(again->inputs == parsed->inputs && again->hashes == parsed->hashes);
  FG_FUZZ_CHECK(again->tuning == parsed->tuning);
}
