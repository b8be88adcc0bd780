#pragma once
// A hash of the whole game state: the readable dump of every object of the runtime plus every
// value of the current save. Two runs with the same seed and input give the same hash; it does
// not depend on the machine's thread count (the navigation mesh's tiles are built on worker
// threads but each into its own slot, and joined on the main thread in a fixed order).
#include <cstdint>
#include <string>

namespace fg {

class Runtime;

uint64_t StateHash(Runtime& runtime);
// 16 lower-case hex digits.
std::string HashText(uint64_t hash);

}  // namespace fg
