#pragma once
// A tuning file: values that override the scene's tuning for one run (`simulate --tuning`).
//
//   {"park":  {"NPCCreateTime": 5, "shangHuoTime": 3},
//    "shops": {"coffee": {"unlockPrice": 100, "buyTime": 2.5}}}
//
// "park" takes GameDataConfig's numbers, "shops" one object per building kind (by its name)
// with shopGameData's numbers (not its starting count, which the save has read by then). Every field is checked as content is: an unknown name, a wrong
// type or a value out of its range is refused naming the file and the field.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/building_type.h"
#include "runtime/resources/load_result.h"

namespace fg {

class GameDataConfig;

struct TuningFile {
  static constexpr size_t kMaxBytes = 1u << 20;

  struct Value {
    std::string field;              // as in the file, e.g. "buyTime"
    bool shop = false;              // a shop row's field, else a park field
    buildingType kind = buildingType::ticket;
    double number = 0;
  };
  std::vector<Value> values;
  // The file's JSON on one line, its keys in order: what a recording of a tuned run keeps.
  std::string text;

  static Result<TuningFile> Parse(std::string_view bytes, const std::string& file);
  // The values in the file's form, on one line (whole numbers as integers): Parse reads it back
  // to the same values.
  std::string Write() const;
  // Sets the values on the scene's tuning, before its first frame. A shop kind the scene has
  // no row for is refused (its buildings would not read it), naming the file and field.
  Result<void> Apply(GameDataConfig& config, const std::string& file) const;
};

}  // namespace fg
