// A scene file (any number of root objects): parsed, and what parses is loaded whole, played
// for a few frames, then destroyed.
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"
#include "runtime/resources/template.h"

FG_FUZZ_TARGET(scene_parse) {
  auto parsed = fg::Template::Parse(fg::fuzz::Text(data, size), "Scenes/Fuzz.json",
                                    fg::Template::Roots::Any);
  if (!parsed) {
    FG_FUZZ_CHECK(!parsed.error().message.empty());
    return;
  }
  fg::fuzz::Sandbox sandbox;
  FG_FUZZ_CHECK(parsed.value()->InstantiateAll().size() == parsed.value()->rootCount());
  sandbox.StepFrames(3);
}
