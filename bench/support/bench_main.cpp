// The benchmarks' entry: every component type is registered before any benchmark loads a
// template.
#include <benchmark/benchmark.h>

#include "game/components.h"

int main(int argc, char** argv) {
  fg::RegisterComponents();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
