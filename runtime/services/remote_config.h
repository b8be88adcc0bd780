#pragma once
// The analytics service's remote configuration as a local JSON file: one object whose members
// are keys with string, number or true/false values, e.g. {"HiddenItem": "ActiveTrue"}.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/resources/load_result.h"

namespace fg {

class RemoteConfig {
 public:
  static constexpr size_t kMaxFileBytes = 1u << 20;
  static constexpr int32_t kMaxDepth = 16;
  static constexpr size_t kMaxKeys = 4096;

  using Value = std::variant<std::string, double, bool>;

  // Parses a file's bytes; `file` names it in errors, which also name the key and the limit.
  static Result<RemoteConfig> Parse(std::string_view bytes, const std::string& file);

  bool Has(const std::string& key) const { return values_.contains(key); }
  // The string `key` holds, or `fallback` when the file has no such key. A key that holds a
  // number or true/false is an error naming the file, the key and what it holds: the caller
  // uses its default and says so.
  Result<std::string> GetString(const std::string& key, const std::string& fallback) const;
  size_t size() const { return values_.size(); }

 private:
  std::string file_;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace fg
