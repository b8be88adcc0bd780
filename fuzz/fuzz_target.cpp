/*
 * Collects targets by name as static initialisers register them, and aborts on a duplicate or
 * broken property.
 */
#include "fuzz/fuzz_target.h"

#include <cstdio>
#include <cstdlib>

namespace fg::fuzz {
namespace {

std::map<std::string, TargetFunction>& Table() {
  // Built on first call, so registration works whichever source file's statics are initialised
  // first.
  static std::map<std::string, TargetFunction> table;
  return table;
}

}  // namespace

const std::map<std::string, TargetFunction>& Targets() { return Table(); }

bool Register(const char* name, TargetFunction function) {
  if (!Table().emplace(name, function).second) {
    std::fprintf(stderr, "fuzz target '%s' is defined twice\n", name);
    std::abort();
  }
  return true;
}

void Broken(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: fuzz property broken: %s\n", file, line, what);
  std::abort();
}

}  // namespace fg::fuzz
