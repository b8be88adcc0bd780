#pragma once
// The kind of one park cell, as the level image's pixel colour gives it.
#include <cstdint>
#include <string_view>

namespace fg {

enum class LevelCubeType : int32_t {
  none = 0,         // road: plain walkable ground
  group1 = 1,       // start area, holding the player's start point
  group2 = 2,       // ticket booth
  group3 = 3,       // coffee stand
  group4 = 4,       // balloon stand
  group5 = 5,       // bear stand
  group6 = 6,       // warehouse
  group7 = 7,       // carousel
  group8 = 8,       // Ferris wheel
  groupFollow = 9,  // covered by the building of a neighbouring cell
};

std::string_view ToString(LevelCubeType type);

}  // namespace fg
