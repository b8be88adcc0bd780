// An exported save's bytes: parsed, or refused naming the file; a parsed one writes out to
// JSON that parses to the same keys and values.
#include "persistence/save_json.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"

FG_FUZZ_TARGET(save_json) {
  const std::string text = fg::fuzz::Text(data, size);
  auto parsed = fg::SaveJson::Parse(text, "save.json");
  if (!parsed) {
    FG_FUZZ_CHECK(parsed.error().file == "save.json");
    FG_FUZZ_CHECK(!parsed.error().message.empty());
    return;
  }
  FG_FUZZ_CHECK(parsed->size() <= fg::SaveJson::kMaxKeys);
  const std::string written = fg::SaveJson::Write(parsed.value());
  auto again = fg::SaveJson::Parse(written, "again.json");
  FG_FUZZ_CHECK(again.ok());
  FG_FUZZ_CHECK(fg::SaveJson::Write(again.value()) == written);
}
