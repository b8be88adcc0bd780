#pragma once
// A sweep file: the tunings a balance sweep plays (`report --sweep`). Either a list of tunings,
// each a tuning file's object with an optional "id" (default "t1", "t2"... by position):
//
//   [{"id": "cheap", "shops": {"coffee": {"unlockPrice": 50}}}, {"park": {"NPCCreateTime": 4}}]
//
// or a grid, each field (as "park.NAME" or "shops.KIND.NAME") with the values it takes:
//
//   {"park.NPCCreateTime": [3, 5], "shops.coffee.unlockPrice": [50, 100, 200]}
//
// A grid expands to every combination, like nested loops in the file's order: the first field
// changes slowest, the last fastest. A combination's id lists its values, "NPCCreateTime=3;
// coffee.unlockPrice=50" (park fields by their name, shop fields as KIND.NAME). Every value is
// checked as a tuning file's is; ids are unique, at most kMaxIdBytes of letters, digits and
// ".=;:+-_".
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/resources/load_result.h"
#include "tooling/tuning_file.h"

namespace fg {

struct SweepFile {
  static constexpr size_t kMaxBytes = 1u << 20;
  static constexpr size_t kMaxTunings = 10000;
  static constexpr size_t kMaxGridFields = 16;
  static constexpr size_t kMaxIdBytes = 120;
  static constexpr int kMaxDepth = 5;

  struct Tuning {
    std::string id;
    TuningFile values;
  };
  std::vector<Tuning> tunings;

  // `file` names the sweep in errors, with the list's index ("[2].park.NPCSpeed") or the grid's
  // field ("park.NPCCreateTime[1]") as the field.
  static Result<SweepFile> Parse(std::string_view bytes, const std::string& file);
};

// 1 to kMaxIdBytes of letters, digits and ".=;:+-_".
bool ValidTuningId(std::string_view id);

}  // namespace fg
