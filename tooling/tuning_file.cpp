#include "tooling/tuning_file.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "persistence/game_data_config.h"
#include "persistence/shop_game_data.h"
#include "runtime/resources/json_text.h"

namespace fg {
namespace {

using Json = nlohmann::json;

struct Range {
  const char* name;
  bool integer;
  double lo, hi;
};

// The fields a tuning file may set, with the values that keep the game meaningful and a run's
// cost near the scene's own: visitors come every NPCCreateTime seconds and stay, so a run at
// 1 s costs 4.6 times one at 8 s (the scene's), at 2 s twice, at 0.1 s fifty times.
constexpr Range kPark[] = {
    {"NPCMoveTimeOut", false, 0.1, 600},      {"NPCCreateTime", false, 2, 3600},
    {"shangHuoTime", false, 0, 3600},         {"shangHuoTimePerLevel", false, -600, 600},
    {"shangHuoSpeed", false, 0.001, 100},     {"shangHuoSpeedPerLv", false, -100, 100},
};
constexpr Range kShop[] = {
    {"itemCountMax", true, 0, 100000},
    {"MaxLevel", true, 0, 10000},         {"levelUPCount", true, 0, 100000},
    {"unlockPrice", true, 1, 1000000000}, {"levelUPPrice", true, 1, 1000000000},
    {"buyTime", false, 0.01, 3600},       {"goldStackCount", true, 1, 1000000},
};
constexpr buildingType kKinds[] = {buildingType::ticket, buildingType::coffee,
                                   buildingType::bear,   buildingType::baloon,
                                   buildingType::muma,   buildingType::motianlun,
                                   buildingType::cangKu};

template <size_t N>
const Range* Find(const Range (&table)[N], const std::string& name) {
  for (const Range& r : table)
    if (name == r.name) return &r;
  return nullptr;
}

template <size_t N>
std::string Names(const Range (&table)[N]) {
  std::string out;
  for (const Range& r : table) out += (out.empty() ? "" : ", ") + std::string(r.name);
  return out;
}

// Checks one object of numbers against `table`, appending its values.
template <size_t N>
bool ReadNumbers(const Json& object, const Range (&table)[N], const std::string& where,
                 const std::string& file, bool shop, buildingType kind, TuningFile* out,
                 LoadError* error) {
  if (!object.is_object()) {
    *error = {file, where, "must be an object"};
    return false;
  }
  for (const auto& [name, value] : object.items()) {
    const std::string field = where + "." + name;
    const Range* r = Find(table, name);
    if (!r) {
      *error = {file, field, "unknown field (known: " + Names(table) + ")"};
      return false;
    }
    if (!value.is_number() || (r->integer && !value.is_number_integer())) {
      *error = {file, field, r->integer ? "must be an integer" : "must be a number"};
      return false;
    }
    const double v = value.template get<double>();
    if (!std::isfinite(v) || v < r->lo || v > r->hi) {
      char range[96];
      std::snprintf(range, sizeof range, "out of range (%g to %g)", r->lo, r->hi);
      *error = {file, field, value.dump() + " is " + range};
      return false;
    }
    out->values.push_back({name, shop, kind, v});
  }
  return true;
}

}  // namespace

Result<TuningFile> TuningFile::Parse(std::string_view bytes, const std::string& file) {
  if (bytes.size() > kMaxBytes)
    return LoadError{file, "", "larger than the limit of " + std::to_string(kMaxBytes) + " bytes"};
  Json doc;
  if (auto error = ParseJsonText(bytes, doc, 4))
    return LoadError{file, "",
                     "is not valid JSON: " + (error->field.empty() ? "" : error->field + ": ") +
                         error->message};
  if (!doc.is_object()) return LoadError{file, "", "is not a JSON object"};
  TuningFile out;
  LoadError error;
  for (const auto& [section, body] : doc.items()) {
    if (section == "park") {
      if (!ReadNumbers(body, kPark, "park", file, false, buildingType::ticket, &out, &error))
        return error;
    } else if (section == "shops") {
      if (!body.is_object()) return LoadError{file, "shops", "must be an object of kinds"};
      for (const auto& [kindName, row] : body.items()) {
        const buildingType* kind = nullptr;
        for (const buildingType& k : kKinds)
          if (ToString(k) == kindName) kind = &k;
        if (!kind) return LoadError{file, "shops." + kindName, "unknown building kind"};
        if (!ReadNumbers(row, kShop, "shops." + kindName, file, true, *kind, &out, &error))
          return error;
      }
    } else {
      return LoadError{file, section, "unknown field (park or shops)"};
    }
  }
  out.text = doc.dump();
  return out;
}

std::string TuningFile::Write() const {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  for (const Value& v : values) {
    auto& at = v.shop ? doc["shops"][ToString(v.kind)][v.field] : doc["park"][v.field];
    if (std::floor(v.number) == v.number && std::fabs(v.number) < 1e15) at = static_cast<int64_t>(v.number);
    else at = v.number;
  }
  return doc.dump();
}

Result<void> TuningFile::Apply(GameDataConfig& config, const std::string& file) const {
  for (const Value& v : values) {
    const auto f = static_cast<float>(v.number);
    const auto i = static_cast<int32_t>(v.number);
    if (!v.shop) {
      float* target = v.field == "NPCMoveTimeOut"         ? &config.NPCMoveTimeOut
                      : v.field == "NPCCreateTime"        ? &config.NPCCreateTime
                      : v.field == "shangHuoTime"         ? &config.shangHuoTime
                      : v.field == "shangHuoTimePerLevel" ? &config.shangHuoTimePerLevel
                      : v.field == "shangHuoSpeed"        ? &config.shangHuoSpeed
                                                          : &config.shangHuoSpeedPerLv;
      *target = f;
      continue;
    }
    auto row = config.shopDataDic.find(v.kind);
    if (row == config.shopDataDic.end() || !row->second)
      return LoadError{file, "shops." + ToString(v.kind), "the park has no tuning row for this kind"};
    shopGameData& d = *row->second;
    if (v.field == "buyTime") d.buyTime = f;
    else if (v.field == "itemCountMax") d.itemCountMax = i;
    else if (v.field == "MaxLevel") d.MaxLevel = i;
    else if (v.field == "levelUPCount") d.levelUPCount = i;
    else if (v.field == "unlockPrice") d.unlockPrice = i;
    else if (v.field == "levelUPPrice") d.levelUPPrice = i;
    else d.goldStackCount = i;
  }
  return {};
}

}  // namespace fg
