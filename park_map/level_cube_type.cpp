/*
 * Gives each cell kind its enumerator's spelling as text.
 */
#include "park_map/level_cube_type.h"

namespace fg {

std::string_view ToString(LevelCubeType type) {
  switch (type) {
    case LevelCubeType::none:
      return "none";
    case LevelCubeType::group1:
      return "group1";
    case LevelCubeType::group2:
      return "group2";
    case LevelCubeType::group3:
      return "group3";
    case LevelCubeType::group4:
      return "group4";
    case LevelCubeType::group5:
      return "group5";
    case LevelCubeType::group6:
      return "group6";
    case LevelCubeType::group7:
      return "group7";
    case LevelCubeType::group8:
      return "group8";
    case LevelCubeType::groupFollow:
      return "groupFollow";
  }
  // Reached only by a number cast to the type without a matching enumerator. With no default
  // label, a compiler can warn when a new kind lacks its case.
  return "";
}

}  // namespace fg
