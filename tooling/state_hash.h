#pragma once
// A hash of the whole game state: what the readable dump shows of every object of the runtime,
// then every value of the current save, read straight from the values. In this order:
//
//   each root in turn, depth first: mark 1, name, tag, layer, active flag, local position
//     (x y z), rotation (x y z w) and scale (x y z); for each live component: mark 2, the hash
//     of its registered type name, its enabled flag, then every field its VisitFields lists (a
//     handle as mark 1 and the names on its target's path from the root, or mark 5 when
//     empty; a list as mark 7, its length and its elements; a record between marks 6 and 4; a
//     secret only as set or not); mark 3, the children (those not being destroyed), mark 4;
//   mark 8, then per saved value in key order: its key, 1 int / 2 float / 3 text, the value.
//
// Stable: the same park hashes the same on every build, compiler and machine. Each value goes
// in as 64-bit words (integers widened, floats by their bits with -0 as 0 and every NaN as one,
// texts as their length then their bytes as little-endian words) into
// h = (h ^ word) * 0x9e3779b97f4a7c15, h ^= h >> 29, from 0xcbf29ce484222325. Two runs with the
// same seed and input give the same hash; it does not depend on the machine's thread count (the
// navigation mesh's tiles are built on worker threads but each into its own slot, and joined on
// the main thread in a fixed order).
//
// Every call reads every field (about 0.07 ms for the shipped level 3 mid-game, 1,100 objects):
// fields are plain members that any code may write, so an object cannot be known unchanged
// without reading it. Reading changes nothing (a collider's properties are not set back).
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
// The same digests without their paths (what a recording keeps).
std::vector<uint64_t> ObjectDigestValues(Runtime& runtime);
// Each value of the current save alone, by its key (as path), in the save's order.
std::vector<ObjectDigest> SaveDigests();
// 16 lower-case hex digits.
std::string HashText(uint64_t hash);

}  // namespace fg
