// A sweep shard's results, as a worker hands them back: parsed into exactly the shard's runs of
// its plan, or refused naming the line and field; a parsed one writes back to the same text
// when it was written so, and merges alone only when it is the plan's one shard.
#include "tooling/sweep_shard.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"

FG_FUZZ_TARGET(sweep_shard) {
  const std::string text = fg::fuzz::Text(data, size);
  auto parsed = fg::ShardFile::Parse(text, "shard.run");
  if (!parsed) {
    FG_FUZZ_CHECK(parsed.error().file.rfind("shard.run", 0) == 0);
    FG_FUZZ_CHECK(!parsed.error().message.empty());
    return;
  }
  const fg::ShardFile& s = parsed.value();
  FG_FUZZ_CHECK(s.index >= 1 && s.index <= s.count && s.count <= s.runs);
  for (size_t i = 0; i < s.entries.size(); ++i)
    FG_FUZZ_CHECK(s.entries[i].index == s.index - 1 + i * s.count);
  auto again = fg::ShardFile::Parse(s.Write(), "again");
  FG_FUZZ_CHECK(again.ok());
  FG_FUZZ_CHECK(again->entries.size() == s.entries.size());
  const auto merged = fg::MergeShards({{"shard.run", s}});
  FG_FUZZ_CHECK(merged || !merged.error().message.empty());
  FG_FUZZ_CHECK(!merged || (s.count == 1 && merged->size() == s.runs));
}
