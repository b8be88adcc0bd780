#pragma once
// Building kinds. The names are also the prefixes of the saved progress keys, so they are
// spelled exactly as stored.
#include <cstdint>
#include <string>

namespace fg {

enum class buildingType : int32_t {
  ticket = 0,     // ticket booth at the park entrance
  coffee = 1,     // goods shop
  bear = 2,       // goods shop (toy bears)
  baloon = 3,     // goods shop (balloons)
  muma = 4,       // carousel (ride)
  motianlun = 5,  // Ferris wheel (ride)
  cangKu = 6,     // warehouse
  unknow = 7,     // no building
};

// The kind's name; a value outside the enumeration gives its number.
std::string ToString(buildingType type);
// What a person reads: "ticket booth", "coffee stand", "carousel", "Ferris wheel", ...
std::string DisplayName(buildingType type);

}  // namespace fg
