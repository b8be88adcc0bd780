// Cost of one send on the process-wide bus against its number of listeners.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "fairground.h"

namespace {

// Registers n listeners under one key, all adding to the same counter. They hold it by reference,
// so the caller must clear the bus before the counter goes out of scope.
void AddCounters(int n, int64_t& counter, const char* key) {
  for (int i = 0; i < n; ++i)
    fg::EventDispacher::GetInstance().addListener(key, std::function<void()>([&counter] {
                                                    ++counter;
                                                    benchmark::DoNotOptimize(counter);
                                                  }));
}

void BM_Send(benchmark::State& state) {
  auto& bus = fg::EventDispacher::GetInstance();
  // The bus outlives each benchmark, so listeners left by another run would be counted here.
  bus.Clear();
  int64_t counter = 0;
  // The counter moves only if this text is the key that the enum value sent below resolves to.
  AddCounters(static_cast<int>(state.range(0)), counter, "GE_flushPlayerData");
  for (auto _ : state) bus.send(fg::GameEventStr::flushPlayerData);
  // Rate with invert gives elapsed time over calls: 1,000,000 calls in 2 ms show as 2n, that is 2
  // ns each.
  state.counters["ns_per_listener"] = benchmark::Counter(
      static_cast<double>(counter), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  bus.Clear();
}
BENCHMARK(BM_Send)->Arg(1)->Arg(100)->Arg(1000);

// A parameter send to int listeners with one stored parameter: each call builds its list.
void BM_SendWithIntPar(benchmark::State& state) {
  auto& bus = fg::EventDispacher::GetInstance();
  bus.Clear();
  int64_t sum = 0;
  for (int i = 0; i < state.range(0); ++i)
    bus.addListener("HPE_BeenAttacked",
                    std::make_shared<fg::GameHandler>(
                        fg::IntListAction([&sum](fg::Object*, const std::vector<int32_t>& l) {
                          // back() needs a non-empty list; the stored {1} and the sent {7} each
                          // have an element.
                          sum += l.back();
                        }),
                        std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1})));
  const std::vector<int32_t> para{7};
  for (auto _ : state) bus.sendWithIntPar(fg::HPEventStr::BeenAttacked, nullptr, para);
  benchmark::DoNotOptimize(sum);
  // Drops the listeners while sum, which they refer to, still exists.
  bus.Clear();
}
BENCHMARK(BM_SendWithIntPar)->Arg(100);

}  // namespace
