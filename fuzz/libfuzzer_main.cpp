// The entry libFuzzer calls: each fuzz program links exactly one target.
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_target.h"
#include "game/components.h"

// Before the first input: the targets that parse templates and scenes need the component types.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fg::RegisterComponents();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fg::fuzz::TargetFunction target = [] {
    const auto& targets = fg::fuzz::Targets();
    if (targets.size() != 1) {
      std::fprintf(stderr, "a fuzz program links one target, this one has %zu\n", targets.size());
      std::abort();
    }
    return targets.begin()->second;
  }();
  target(data, size);
  return 0;
}
