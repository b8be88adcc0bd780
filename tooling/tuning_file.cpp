/*
 * Turns a JSON object of tuning overrides into a flat list of checked values, writes such a list
 * back as JSON, and sets it on a GameDataConfig. Two tables drive this: each entry joins a key and
 * its range to a pointer to the member it sets, so Parse checks against the same entry that Apply
 * later writes through. Names, types and ranges are checked only while parsing, so Apply and Write
 * rely on values that would pass there.
 */
#include "tooling/tuning_file.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "persistence/game_data_config.h"
#include "persistence/shop_game_data.h"
#include "runtime/resources/json_text.h"

namespace fg {
namespace {

using TuningJson = nlohmann::json;

// The fields a tuning file may set, with the values that keep the game meaningful and a run's
// cost near the scene's own: visitors come every NPCCreateTime seconds and stay, so a run at
// 1 s costs 4.6 times one at 8 s (the scene's), at 2 s twice, at 0.1 s fifty times.
TuningField Park(const char* name, const char* display, const char* unit, double lo, double hi,
                 float GameDataConfig::*value) {
  // The last three values fill park, shopInt and shopFloat in that order. Each entry sets one of
  // them, and Read and Apply choose the member by which pointer is not null.
  return {name, display, unit, false, lo, hi, value, nullptr, nullptr};
}
TuningField ShopInt(const char* name, const char* display, const char* unit, double lo, double hi,
                    int32_t shopGameData::*value) {
  return {name, display, unit, true, lo, hi, nullptr, value, nullptr};
}
TuningField ShopFloat(const char* name, const char* display, const char* unit, double lo,
                      double hi, float shopGameData::*value) {
  return {name, display, unit, false, lo, hi, nullptr, nullptr, value};
}

const TuningField kPark[] = {
    Park("NPCMoveTimeOut", "visitor's move time-out", "s", 0.1, 600,
         &GameDataConfig::NPCMoveTimeOut),
    Park("NPCCreateTime", "time between visitor waves", "s", 2, 3600,
         &GameDataConfig::NPCCreateTime),
    Park("shangHuoTime", "restocking wait at warehouse level 0", "s", 0, 3600,
         &GameDataConfig::shangHuoTime),
    Park("shangHuoTimePerLevel", "restocking wait added per warehouse level", "s", -600, 600,
         &GameDataConfig::shangHuoTimePerLevel),
    Park("shangHuoSpeed", "restocker's step at warehouse level 0", "units/step", 0.001, 100,
         &GameDataConfig::shangHuoSpeed),
    Park("shangHuoSpeedPerLv", "restocker's step added per warehouse level", "units/step", -100,
         100, &GameDataConfig::shangHuoSpeedPerLv),
};
// The upper limits of the integer fields fit in int32_t (the largest is 1000000000, against
// 2147483647), so the cast in Apply can't overflow. Keep that true when raising a limit.
const TuningField kShop[] = {
    ShopInt("itemCountMax", "stock or seats at level 1", "items", 0, 100000,
            &shopGameData::itemCountMax),
    ShopInt("MaxLevel", "highest level (0: no top)", "levels", 0, 10000, &shopGameData::MaxLevel),
    ShopInt("levelUPCount", "stock or seats added per level", "items", 0, 100000,
            &shopGameData::levelUPCount),
    ShopInt("unlockPrice", "price to open its cell", "gold", 1, 1000000000,
            &shopGameData::unlockPrice),
    ShopInt("levelUPPrice", "base price of a level-up", "gold", 1, 1000000000,
            &shopGameData::levelUPPrice),
    ShopFloat("buyTime", "time to serve one visitor", "s", 0.01, 3600, &shopGameData::buyTime),
    ShopInt("goldStackCount", "money per piece collected", "gold", 1, 1000000,
            &shopGameData::goldStackCount),
};
constexpr buildingType kTunedKinds[] = {
    buildingType::ticket, buildingType::coffee,    buildingType::bear,  buildingType::baloon,
    buildingType::muma,   buildingType::motianlun, buildingType::cangKu};

// The result points into the static table, so it stays valid after the call; null means the name
// is unknown.
template <size_t N>
const TuningField* Find(const TuningField (&table)[N], const std::string& name) {
  for (const TuningField& r : table)
    if (name == r.name) return &r;
  return nullptr;
}

template <size_t N>
std::string Names(const TuningField (&table)[N]) {
  std::string out;
  for (const TuningField& r : table) out += (out.empty() ? "" : ", ") + std::string(r.name);
  return out;
}

std::string KindNames() {
  std::string out;
  for (buildingType k : kTunedKinds)
    out += (out.empty() ? "" : ", ") + ToString(k) + " (" + DisplayName(k) + ")";
  return out;
}

// Checks one object of numbers against `table`, appending its values.
template <size_t N>
bool ReadNumbers(const TuningJson& object, const TuningField (&table)[N], const std::string& where,
                 const std::string& file, bool shop, buildingType kind, TuningFile* out,
                 LoadError* error) {
  // items() would also walk an array, with indices as keys, so without this check [5] would be
  // reported as an unknown field "0".
  if (!object.is_object()) {
    *error = {file, where, "must be an object"};
    return false;
  }
  for (const auto& [name, value] : object.items()) {
    const std::string field = where + "." + name;
    const TuningField* r = Find(table, name);
    if (!r) {
      *error = {file, field, "unknown field (known: " + Names(table) + ")"};
      return false;
    }
    // The JSON type decides, not the value: 5.0 is a floating-point number and is refused for an
    // integer field, while 5 is taken for either sort.
    if (!value.is_number() || (r->integer && !value.is_number_integer())) {
      *error = {file, field, r->integer ? "must be an integer" : "must be a number"};
      return false;
    }
    const double v = value.template get<double>();
    // NaN would pass both range comparisons, as each is false for it, hence the separate test. The
    // limits themselves are accepted: an unlockPrice of 1 passes and 0 does not.
    if (!std::isfinite(v) || v < r->lo || v > r->hi) {
      char range[96];
      // %g shortens large limits, so 1000000000 is shown as 1e+09.
      std::snprintf(range, sizeof range, "out of range (%g to %g)", r->lo, r->hi);
      *error = {file, field, value.dump() + " is " + range};
      return false;
    }
    // Values are added as they pass, so a later failure leaves the earlier ones in `out`; Parse
    // then returns the error and drops them.
    out->values.push_back({name, shop, kind, v});
  }
  return true;
}

}  // namespace

Result<TuningFile> TuningFile::Parse(std::string_view bytes, const std::string& file) {
  if (bytes.size() > kMaxBytes)
    return LoadError{file, "", "larger than the limit of " + std::to_string(kMaxBytes) + " bytes"};
  TuningJson doc;
  if (auto error = ParseJsonText(bytes, doc, 4))
    return LoadError{file, "",
                     "is not valid JSON: " + (error->field.empty() ? "" : error->field + ": ") +
                         error->message};
  if (!doc.is_object()) return LoadError{file, "", "is not a JSON object"};
  TuningFile out;
  LoadError error;
  // This JSON type keeps its keys sorted, so "park" is read before "shops" and the values come out
  // in key order, whatever order the file has. With several mistakes, the first in that order is
  // the one reported.
  for (const auto& [section, body] : doc.items()) {
    if (section == "park") {
      // The ticket kind only fills the parameter: Write and Apply look at a value's kind only when
      // `shop` is true.
      if (!ReadNumbers(body, kPark, "park", file, false, buildingType::ticket, &out, &error))
        return error;
    } else if (section == "shops") {
      if (!body.is_object()) return LoadError{file, "shops", "must be an object of kinds"};
      for (const auto& [kindName, row] : body.items()) {
        const buildingType* kind = nullptr;
        // The loop variable must be a reference, because `kind` keeps its address after the loop;
        // the address of a copy would dangle.
        for (const buildingType& k : kTunedKinds)
          if (ToString(k) == kindName) kind = &k;
        if (!kind)
          return LoadError{file, "shops." + kindName,
                           "unknown building kind (known: " + KindNames() + ")"};
        if (!ReadNumbers(row, kShop, "shops." + kindName, file, true, *kind, &out, &error))
          return error;
      }
    } else {
      return LoadError{file, section, "unknown field (park or shops)"};
    }
  }
  // Dumped from the parsed document, so files that differ only in spacing or key order give the
  // same text.
  out.text = doc.dump();
  return out;
}

double TuningField::Read(const GameDataConfig& config) const {
  // A shop field has no park pointer and reads as 0 here, as a park field does in the overload for
  // rows.
  return park ? static_cast<double>(config.*park) : 0.0;
}

double TuningField::Read(const shopGameData& row) const {
  if (shopInt) return static_cast<double>(row.*shopInt);
  return shopFloat ? static_cast<double>(row.*shopFloat) : 0.0;
}

std::span<const TuningField> TuningFile::ParkFields() { return kPark; }
std::span<const TuningField> TuningFile::ShopFields() { return kShop; }
std::span<const buildingType> TuningFile::Kinds() { return kTunedKinds; }

std::string TuningFile::Write() const {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  for (const Value& v : values) {
    // Indexing creates missing objects, so values of one kind gather under one key, and
    // ordered_json keeps the order in which keys first appear. An empty list gives {}.
    auto& at = v.shop ? doc["shops"][ToString(v.kind)][v.field] : doc["park"][v.field];
    // A double of 50 would be dumped as 50.0, which Parse refuses for an integer field, so whole
    // numbers go out as integers. Below 1e15 the conversion to int64_t is exact.
    if (std::floor(v.number) == v.number && std::fabs(v.number) < 1e15) at = static_cast<int64_t>(v.number);
    else at = v.number;
  }
  return doc.dump();
}

// Values are set one at a time in list order: a later value for the same field wins, and those set
// before a refused one stay set.
Result<void> TuningFile::Apply(GameDataConfig& config, const std::string& file) const {
  for (const Value& v : values) {
    const TuningField* r = v.shop ? Find(kShop, v.field) : Find(kPark, v.field);
    if (!r) continue;  // Parse takes no other names
    if (!v.shop) {
      config.*(r->park) = static_cast<float>(v.number);
      continue;
    }
    // A null row counts as a missing one, as there is no object to write to.
    auto row = config.shopDataDic.find(v.kind);
    if (row == config.shopDataDic.end() || !row->second)
      return LoadError{file, "shops." + ToString(v.kind), "the park has no tuning row for this kind"};
    // A shop entry without shopInt has shopFloat, so the else branch needs no null check.
    if (r->shopInt) row->second.get()->*(r->shopInt) = static_cast<int32_t>(v.number);
    else row->second.get()->*(r->shopFloat) = static_cast<float>(v.number);
  }
  return {};
}

}  // namespace fg
