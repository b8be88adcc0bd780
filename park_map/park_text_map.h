#pragma once
// The park as text, one row per grid row from the far edge (highest z) down to z = 0, two
// characters per cell: the cell's kind, then its state.
//   kinds:  S start area, T ticket booth, C coffee, B balloon, R bear, W warehouse,
//           M carousel, F Ferris wheel, . road, f covered by a neighbouring building
//   states: ' ' open, '#' closed, '$' closed with its unlock pad showing, '@' the worker
// Cells outside the map (absent, or reached only diagonally) are blank.
#include <string>

namespace fg {

class GridMapManager;

std::string ParkTextMap(const GridMapManager& map);

}  // namespace fg
