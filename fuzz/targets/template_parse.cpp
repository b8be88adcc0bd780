// A template file (one root object): parsed, and what parses is made, woken and played for a
// few frames, then destroyed.
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"
#include "runtime/resources/template.h"
#include "runtime/scene/game_object.h"

FG_FUZZ_TARGET(template_parse) {
  auto parsed = fg::Template::Parse(fg::fuzz::Text(data, size), "Fuzz/Template.json");
  if (!parsed) {
    FG_FUZZ_CHECK(!parsed.error().message.empty());
    return;
  }
  fg::fuzz::Sandbox sandbox;
  fg::GameObject* made = parsed.value()->Instantiate();
  FG_FUZZ_CHECK(made != nullptr || parsed.value()->nodes().empty());
  sandbox.StepFrames(3);
}
