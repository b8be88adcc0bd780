// Remote configuration file bytes: parsed into keys, or refused with a message that names the
// file. A parsed file answers a key with its string, the default when it has no such key, or
// an error naming the file and the key.
#include "runtime/services/remote_config.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"

FG_FUZZ_TARGET(remote_config) {
  const std::string text = fg::fuzz::Text(data, size);
  auto parsed = fg::RemoteConfig::Parse(text, "remote_config.json");
  if (!parsed) {
    FG_FUZZ_CHECK(parsed.error().file == "remote_config.json");
    FG_FUZZ_CHECK(!parsed.error().message.empty());
    return;
  }
  FG_FUZZ_CHECK(parsed->size() <= fg::RemoteConfig::kMaxKeys);
  const auto value = parsed->GetString("HiddenItem", "ActiveFalse");
  if (!value) {
    FG_FUZZ_CHECK(parsed->Has("HiddenItem"));
    FG_FUZZ_CHECK(value.error().file == "remote_config.json");
    FG_FUZZ_CHECK(value.error().field == "HiddenItem");
    return;
  }
  FG_FUZZ_CHECK(parsed->Has("HiddenItem") || *value == "ActiveFalse");
}
