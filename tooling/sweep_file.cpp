/*
 * Turns a sweep file's JSON into a flat list of tunings with unique ids. Parse checks size, syntax
 * and depth, then the outermost type picks the form: an array goes to ParseList, an object to
 * ParseGrid. Both hand the values to TuningFile::Parse as JSON text, so a sweep accepts just what
 * a tuning file does, and both stop at the first error, returning it instead of a partial list.
 */
#include "tooling/sweep_file.h"

#include <map>
#include <nlohmann/json.hpp>

namespace fg {
namespace {

// Keeps the file's order of keys: a grid expands in it.
using Json = nlohmann::ordered_json;

// A tuning checked as a tuning file, its errors under `prefix`.
Result<TuningFile> CheckTuning(const Json& body, const std::string& file, const std::string& prefix) {
  auto parsed = TuningFile::Parse(body.dump(), file);
  if (parsed) return parsed;
  LoadError e = parsed.error();
  // Puts the place in the sweep before the place in the tuning: prefix "[2]" and field
  // "park.NPCSpeed" become "[2].park.NPCSpeed". An error about the whole tuning keeps the prefix
  // alone.
  e.field = e.field.empty() ? prefix : prefix + "." + e.field;
  return e;
}

Result<SweepFile> ParseList(const Json& doc, const std::string& file) {
  if (doc.empty()) return LoadError{file, "", "lists no tunings"};
  if (doc.size() > SweepFile::kMaxTunings)
    return LoadError{file, "", "lists more than the limit of " +
                                   std::to_string(SweepFile::kMaxTunings) + " tunings"};
  SweepFile out;
  std::map<std::string, size_t> seen;
  for (size_t i = 0; i < doc.size(); ++i) {
    const std::string where = "[" + std::to_string(i) + "]";
    // A copy, because "id" is taken out below before the rest is checked as a tuning.
    Json body = doc[i];
    if (!body.is_object()) return LoadError{file, where, "must be an object (a tuning)"};
    // Default ids count from 1 while error places count from 0. A default can clash with a written
    // id: in [{"id": "t2"}, {}] the second entry is also t2 and is refused.
    std::string id = "t" + std::to_string(i + 1);
    if (auto it = body.find("id"); it != body.end()) {
      if (!it->is_string()) return LoadError{file, where + ".id", "must be a string"};
      id = it->get<std::string>();
      if (!ValidTuningId(id))
        return LoadError{file, where + ".id",
                         "'" + id + "' is not 1 to " + std::to_string(SweepFile::kMaxIdBytes) +
                             " letters, digits and .=;:+-_"};
      body.erase("id");
    }
    // emplace leaves an existing entry as it is, so `at` still holds the index of the first tuning
    // with this id for the message.
    if (auto [at, fresh] = seen.emplace(id, i); !fresh)
      return LoadError{file, where + ".id",
                       "'" + id + "' is already the id of [" + std::to_string(at->second) + "]"};
    auto values = CheckTuning(body, file, where);
    if (!values) return values.error();
    out.tunings.push_back({id, std::move(values.value())});
  }
  return out;
}

// `values` and `texts` run in parallel: entry i of one is the checked form of entry i of the
// other.
struct GridField {
  std::string name;     // as in the file
  std::string idName;   // in a tuning's id
  std::vector<TuningFile::Value> values;
  std::vector<std::string> texts;
};

Result<SweepFile> ParseGrid(const Json& doc, const std::string& file) {
  if (doc.empty()) return LoadError{file, "", "lists no grid fields"};
  if (doc.size() > SweepFile::kMaxGridFields)
    return LoadError{file, "", "has more than the limit of " +
                                   std::to_string(SweepFile::kMaxGridFields) + " grid fields"};
  std::vector<GridField> fields;
  size_t combinations = 1;
  for (const auto& [name, list] : doc.items()) {
    GridField f{name, "", {}, {}};
    // "park.NAME" or "shops.KIND.NAME", into the tuning file's nesting.
    std::vector<std::string> parts;
    // At the last part find gives npos, which min turns into the name's length; i then becomes one
    // past it and the loop ends. "shops.coffee.unlockPrice" gives three parts, and a trailing dot
    // gives an empty last one.
    for (size_t i = 0, j; i <= name.size(); i = j + 1) {
      j = std::min(name.find('.', i), name.size());
      parts.push_back(name.substr(i, j - i));
    }
    const bool park = parts.size() == 2 && parts[0] == "park";
    const bool shop = parts.size() == 3 && parts[0] == "shops";
    if (!park && !shop)
      return LoadError{file, name, "is not a field (park.NAME or shops.KIND.NAME)"};
    f.idName = park ? parts[1] : parts[1] + "." + parts[2];
    if (!list.is_array() || list.empty())
      return LoadError{file, name, "must be a list of one or more values"};
    // The list's own size is tested first. With both factors at most kMaxTunings the product is at
    // most 100,000,000, so it cannot overflow, and `combinations` stays within the limit after
    // each field.
    if (list.size() > SweepFile::kMaxTunings || combinations * list.size() > SweepFile::kMaxTunings)
      return LoadError{file, name, "makes more than the limit of " +
                                       std::to_string(SweepFile::kMaxTunings) + " tunings"};
    combinations *= list.size();
    std::map<double, size_t> seen;  // equal values would make equal ids
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string where = name + "[" + std::to_string(i) + "]";
      // Wraps this one value as a whole tuning, {"park": {NAME: value}} or {"shops": {KIND: {NAME:
      // value}}}, so a bad value is reported at its own place in the list, before any combination
      // is built.
      const Json body = park ? Json{{"park", {{parts[1], list[i]}}}}
                             : Json{{"shops", {{parts[1], {{parts[2], list[i]}}}}}};
      auto one = TuningFile::Parse(body.dump(), file);
      if (!one) return LoadError{file, where, one.error().message};
      const std::string text = list[i].dump();
      // Compared as numbers, not as texts: 3 and 3.0 are written differently but count as a
      // repeat.
      if (auto [k, fresh] = seen.emplace(one->values[0].number, i); !fresh)
        return LoadError{file, where, text + " repeats " + name + "[" + std::to_string(k->second) + "]"};
      f.values.push_back(one->values[0]);
      f.texts.push_back(text);
    }
    fields.push_back(std::move(f));
  }
  SweepFile out;
  std::vector<size_t> at(fields.size(), 0);  // the odometer; the last field turns fastest
  for (size_t n = 0; n < combinations; ++n) {
    SweepFile::Tuning t;
    for (size_t i = 0; i < fields.size(); ++i) {
      t.id += (i ? ";" : "") + fields[i].idName + "=" + fields[i].texts[at[i]];
      t.values.values.push_back(fields[i].values[at[i]]);
    }
    if (!ValidTuningId(t.id))
      return LoadError{file, "", "the id '" + t.id + "' is longer than " +
                                     std::to_string(SweepFile::kMaxIdBytes) + " characters"};
    out.tunings.push_back(std::move(t));
    // Advances the last field and carries to the left when one wraps. For fields of 2 and 3
    // values, `at` goes 00, 01, 02, 10, 11, 12; after the last it is back at 00, and the count n
    // ends the loop.
    for (size_t i = fields.size(); i-- > 0;) {
      if (++at[i] < fields[i].values.size()) break;
      at[i] = 0;
    }
  }
  return out;
}

}  // namespace

// Ids hold no space or line break, which the shard file relies on: it splits its lines at single
// spaces. The ranges are spelled out so that the locale has no say.
bool ValidTuningId(std::string_view id) {
  if (id.empty() || id.size() > SweepFile::kMaxIdBytes) return false;
  for (char c : id) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum && std::string_view(".=;:+-_").find(c) == std::string_view::npos) return false;
  }
  return true;
}

Result<SweepFile> SweepFile::Parse(std::string_view bytes, const std::string& file) {
  if (bytes.size() > kMaxBytes)
    return LoadError{file, "", "larger than the limit of " + std::to_string(kMaxBytes) + " bytes"};
  bool tooDeep = false;
  Json doc;
  try {
    doc = Json::parse(bytes.begin(), bytes.end(), [&](int depth, Json::parse_event_t, Json&) {
      // Returning false makes the parser drop the value but read on, so the flag stays set and
      // everything after it is dropped too. What is left in `doc` is then incomplete, which is why
      // tooDeep is tested before `doc` is used.
      if (depth > kMaxDepth) tooDeep = true;
      return !tooDeep;
    });
  } catch (const Json::exception& e) {
    return LoadError{file, "", std::string("is not valid JSON: ") + e.what()};
  }
  if (tooDeep) return LoadError{file, "", "nested deeper than the limit of " + std::to_string(kMaxDepth)};
  if (doc.is_array()) return ParseList(doc, file);
  if (doc.is_object()) return ParseGrid(doc, file);
  return LoadError{file, "", "is neither a list of tunings nor a grid of field values"};
}

}  // namespace fg
