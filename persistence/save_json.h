#pragma once
// The save as readable JSON, for `fairground save export` / `import`:
//
//   {"format": "fairground save", "version": 1,
//    "values": {"GoldPoint": {"int": 5000}, "Volume": {"float": 0.5}, "Name": {"string": "x"}}}
//
// One object per key with exactly one of "int" (32-bit), "float" (a number, or "inf" / "-inf")
// or "string". Keys come out in key order. Floats are written as the double of the stored
// float, so they read back to the same float.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/prefs/preference_store.h"
#include "runtime/resources/load_result.h"

namespace fg {

struct SaveJson {
  static constexpr int kVersion = 1;
  static constexpr size_t kMaxBytes = 16u << 20;
  static constexpr size_t kMaxKeys = 100000;
  static constexpr size_t kMaxKeyBytes = 1024;

  static std::string Write(const std::vector<PreferenceStore::Entry>& entries);
  // Parses a file's bytes; `file` names it in errors, which name the field and any limit.
  static Result<std::vector<PreferenceStore::Entry>> Parse(std::string_view bytes,
                                                           const std::string& file);

  // The "values" object alone, on one line (a recording keeps the save it started from so).
  static std::string WriteValues(const std::vector<PreferenceStore::Entry>& entries);
  // Parses such an object; errors name `field` (and `field`.KEY...) in `file`.
  static Result<std::vector<PreferenceStore::Entry>> ParseValues(std::string_view bytes,
                                                                 const std::string& file,
                                                                 const std::string& field);
};

}  // namespace fg
