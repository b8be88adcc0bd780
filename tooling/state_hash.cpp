/*
 * Folds the dump of the runtime's objects, then the key and value of each stored preference, into
 * one running 64-bit hash. Each step starts from the result of the one before, so the order of the
 * entries counts as much as their content.
 */
#include "tooling/state_hash.h"

#include <cstdio>
#include <string_view>

#include "runtime/prefs/preference_store.h"
#include "runtime/resources/object_dump.h"
#include "runtime/scene/runtime.h"

namespace fg {
namespace {

// FNV-1a, 64 bits: stable across builds and machines, unlike std::hash.
uint64_t Fnv1a(std::string_view text, uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

}  // namespace

uint64_t StateHash(Runtime& runtime) {
  uint64_t h = Fnv1a(Dump(runtime.RootObjects()));
  for (const PreferenceStore::Entry& e : PreferenceStore::Current().Entries()) {
    h = Fnv1a(e.key, h);
    // The zero byte ends the key: without it key "a" with text "sx" and key "as" with text "x"
    // would both feed "assx". The length is given because a plain "\0" would make an empty view.
    h = Fnv1a(std::string_view("\0", 1), h);
    if (const auto* i = std::get_if<int32_t>(&e.value)) {
      h = Fnv1a("i" + std::to_string(*i), h);
    } else if (const auto* f = std::get_if<float>(&e.value)) {
      char buf[32];
      // %a writes the float's exact value, so a difference in its last bit still changes the hash.
      std::snprintf(buf, sizeof buf, "f%a", static_cast<double>(*f));
      h = Fnv1a(buf, h);
    } else {
      h = Fnv1a("s" + std::get<std::string>(e.value), h);
    }
    h = Fnv1a(std::string_view("\0", 1), h);
  }
  return h;
}

std::string HashText(uint64_t hash) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
  return buf;
}

}  // namespace fg
