// Remote configuration file bytes: parsed into keys, or refused with a message that names the
// file. A parsed file answers every key it holds with its string or the default.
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
  std::string wrong;
  const std::string value = parsed->GetString("HiddenItem", "ActiveFalse", &wrong);
  FG_FUZZ_CHECK(wrong.empty() || value == "ActiveFalse");
  FG_FUZZ_CHECK(parsed->Has("HiddenItem") || (value == "ActiveFalse" && wrong.empty()));
}
