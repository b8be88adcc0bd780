#pragma once
// A hash of the whole game state: what the readable dump shows of every object of the runtime
// (in tree order from the roots: name, tag, layer, active flag, local position, rotation and
// scale, and each live component's registered type, enabled flag and every field its
// VisitFields lists, a handle as the names on its target's path from the root, a secret only
// as set or not), then every value of the current save, read straight from the values.
//
// Stable: the same park hashes the same on every build, compiler and machine. Each value goes
// in as 64-bit words (integers widened, floats by their bits with -0 as 0 and every NaN as one,
// texts as their length then their bytes as little-endian words, marks between the parts) into
// h = (h ^ word) * 0x9e3779b97f4a7c15, h ^= h >> 29, from 0xcbf29ce484222325. Two runs with the
// same seed and input give the same hash; it does not depend on the machine's thread count (the
// navigation mesh's tiles are built on worker threads but each into its own slot, and joined on
// the main thread in a fixed order).
#include <cstdint>
#include <string>
#include <vector>

namespace fg {

class Runtime;

uint64_t StateHash(Runtime& runtime);

// Each object's own part (all of the above but its children), hashed alone, in the same order:
// where two runs' states part, the first object whose digest differs names the place.
struct ObjectDigest {
  std::string path;   // names from the root, "a/b/c"; "#k" after a name k earlier siblings share
  int32_t depth = 0;  // 0 for a root
  uint64_t digest = 0;
};
std::vector<ObjectDigest> ObjectDigests(Runtime& runtime);
// Each value of the current save alone, by its key (as path), in the save's order.
std::vector<ObjectDigest> SaveDigests();
// 16 lower-case hex digits.
std::string HashText(uint64_t hash);

}  // namespace fg
