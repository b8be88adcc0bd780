// A record read from JSON text, as the game reads tuning rows and saved records: every kind of
// field, lists of lists and nested records. What reads must write out and read back the same.
#include <cmath>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"
#include "persistence/json_helper.h"
#include "persistence/shop_game_data.h"
#include "runtime/resources/fields.h"

namespace {

struct Inner {
  int32_t count = 0;
  std::string label;
  std::vector<float> rates;
  void VisitFields(fg::FieldVisitor& v) {
    FG_FIELD(v, count);
    FG_FIELD(v, label);
    FG_FIELD(v, rates);
  }
};

struct Everything {
  bool flag = false;
  int32_t small = 0;
  int64_t big = 0;
  float single = 0.0f;
  double wide = 0.0;
  std::string text;
  fg::Vector2 flat;
  fg::Vector3 point;
  fg::Quaternion turn;
  fg::Color colour;
  Inner inner;
  std::vector<Inner> rows;
  std::vector<std::vector<int32_t>> grid;
  std::vector<bool> flags;
  std::vector<fg::shopGameData> shops;
  void VisitFields(fg::FieldVisitor& v) {
    FG_FIELD(v, flag);
    FG_FIELD(v, small);
    FG_FIELD(v, big);
    FG_FIELD(v, single);
    FG_FIELD(v, wide);
    FG_FIELD(v, text);
    FG_FIELD(v, flat);
    FG_FIELD(v, point);
    FG_FIELD(v, turn);
    FG_FIELD(v, colour);
    FG_FIELD(v, inner);
    FG_FIELD(v, rows);
    FG_FIELD(v, grid);
    FG_FIELD(v, flags);
    FG_FIELD(v, shops);
  }
};

}  // namespace

FG_FUZZ_TARGET(field_reader) {
  const fg::JsonHelper json;
  Everything record;
  try {
    record = json.JsonToClass<Everything>(fg::fuzz::Text(data, size));
  } catch (const fg::DataFormatError&) {
    return;
  }
  // Written out, it reads back to the same text (NaN cannot come from JSON).
  const std::string written = json.ClassToJson(record);
  std::string again;
  try {
    again = json.ClassToJson(json.JsonToClass<Everything>(written));
  } catch (const fg::DataFormatError& e) {
    fg::fuzz::Broken(e.what(), __FILE__, __LINE__);
  }
  FG_FUZZ_CHECK(again == written);
}
