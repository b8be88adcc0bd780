// Reading JSON from outside with many keys in one object: a save export of 100,000 keys (the
// most a save may hold) and one over the limit, and an insertion-ordered object as templates
// and data tables read them, each beside the bare JSON library parsing the same text into its
// sorted objects (no callback, no checks) in the same iterations.
#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "persistence/save_json.h"
#include "runtime/resources/json_text.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string SaveWithKeys(int64_t keys) {
  std::string text = R"({"format": "fairground save", "version": 1, "values": {)";
  for (int64_t i = 0; i < keys; ++i)
    text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":{\"int\":" + std::to_string(i) + "}";
  return text + "}}";
}

template <typename Ours>
void BesideBare(benchmark::State& state, const std::string& text, Ours&& ours) {
  Clock::duration ours_time{}, bare_time{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    ours();
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(nlohmann::json::parse(text));
    bare_time += Clock::now() - t1;
    ours_time += t1 - t0;
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  const double o = std::chrono::duration<double, std::milli>(ours_time).count();
  const double b = std::chrono::duration<double, std::milli>(bare_time).count();
  state.counters["bare_ms"] = benchmark::Counter(b, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = b > 0 ? o / b : 0.0;
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// Arg: keys in "values"; 100,001 is refused naming the limit.
void BM_SaveJsonManyKeys(benchmark::State& state) {
  const std::string text = SaveWithKeys(state.range(0));
  const bool fits = state.range(0) <= static_cast<int64_t>(fg::SaveJson::kMaxKeys);
  BesideBare(state, text, [&] {
    auto parsed = fg::SaveJson::Parse(text, "bench.json");
    if (parsed.ok() != fits) state.SkipWithError("the key limit did not hold");
    benchmark::DoNotOptimize(parsed);
  });
}
BENCHMARK(BM_SaveJsonManyKeys)
    ->Arg(100000)
    ->Arg(100001)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_OrderedObjectManyKeys(benchmark::State& state) {
  const std::string text = SaveWithKeys(state.range(0));
  BesideBare(state, text, [&] {
    nlohmann::ordered_json out;
    if (fg::ParseJsonText(text, out)) state.SkipWithError("the text did not parse");
    benchmark::DoNotOptimize(out);
  });
}
BENCHMARK(BM_OrderedObjectManyKeys)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
