#pragma once
// A fuzz target: one function that takes any bytes and must neither crash, hang nor leak
// whatever they are. Written once, it runs in two places: a libFuzzer program of its own
// (fuzz/CMakeLists.txt, with clang) and the normal test suite, which feeds it every input kept
// under fuzz/regressions/<name>/.
//
//   FG_FUZZ_TARGET(png_decode) {      // `data` and `size` are the input
//     ...
//   }
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace fg::fuzz {

using TargetFunction = void (*)(const uint8_t* data, size_t size);

// Every target linked into this program, by name.
const std::map<std::string, TargetFunction>& Targets();
bool Register(const char* name, TargetFunction function);

// A property that every input must keep; a broken one stops the program (a finding).
[[noreturn]] void Broken(const char* what, const char* file, int line);

}  // namespace fg::fuzz

#define FG_FUZZ_CHECK(condition) \
  ((condition) ? (void)0 : ::fg::fuzz::Broken(#condition, __FILE__, __LINE__))

#define FG_FUZZ_TARGET(name)                                                            \
  static void FgFuzzTarget_##name(const uint8_t* data, size_t size);                    \
  [[maybe_unused]] static const bool fg_fuzz_registered_##name =                        \
      ::fg::fuzz::Register(#name, &FgFuzzTarget_##name);                                \
  static void FgFuzzTarget_##name([[maybe_unused]] const uint8_t* data,                 \
                                  [[maybe_unused]] size_t size)
