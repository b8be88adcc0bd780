#include "persistence/data_group.h"

#include <nlohmann/json.hpp>

#include "framework/helpers/app_config.h"
#include "framework/templates/resource_helper.h"
#include "framework/util/string_helper.h"
#include "runtime/core/log.h"
#include "runtime/resources/json_text.h"
#include "runtime/resources/resources.h"

namespace fg {
namespace {

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

template <typename T, typename Parse>
T ParseMember(const nlohmann::json& node, int32_t row, const std::string& key, const char* kind,
              Parse parse) {
  const std::string text = JsonHelper::NodeText(node);
  if (auto v = parse(text)) return *v;
  throw DataFormatError("row " + std::to_string(row) + ": member " + Quoted(key) + " is not " +
                        kind + ": " +
                        (node.is_string() ? Quoted(TextExcerpt(text)) : JsonExcerpt(node)));
}

template <typename T, typename Element>
std::optional<std::vector<T>> Elements(const nlohmann::json* member, Element element) {
  // A scalar or an empty list counts as no list: 5 and [] both give nullopt, while [1,2] gives two
  // elements. An object is accepted too, and its values are taken without their names.
  if (!member || !member->is_structured() || member->empty()) return std::nullopt;
  std::vector<T> out;
  for (const auto& child : *member) out.push_back(element(child));
  return out;
}

}  // namespace

void DataOneLine::Load(const nlohmann::json& json) {
  const auto it = json.is_object() ? json.find("MAIN_KEY") : json.end();
  if (it == json.end()) throw DataFormatError("a row has no MAIN_KEY: " + JsonExcerpt(json));
  const auto key = JsonHelper::ParseInt(JsonHelper::NodeText(*it));
  if (!key) throw DataFormatError("MAIN_KEY is not an integer: " + JsonExcerpt(*it));
  id = *key;
  mJson = std::make_shared<const nlohmann::json>(json);
}

const nlohmann::json* DataOneLine::Member(const std::string& Key) const {
  if (!mJson) return nullptr;
  const auto it = mJson->find(Key);
  return it == mJson->end() ? nullptr : &*it;
}

std::string DataOneLine::GetString(const std::string& Key) const {
  const nlohmann::json* m = Member(Key);
  return m ? JsonHelper::NodeText(*m) : "";
}

int32_t DataOneLine::GetInt(const std::string& Key) const {
  const nlohmann::json* m = Member(Key);
  return m ? ParseMember<int32_t>(*m, id, Key, "an int", JsonHelper::ParseInt) : 0;
}

float DataOneLine::GetFloat(const std::string& Key) const {
  const nlohmann::json* m = Member(Key);
  return m ? ParseMember<float>(*m, id, Key, "a number", JsonHelper::ParseFloat) : 0.0f;
}

std::optional<std::vector<int32_t>> DataOneLine::GetIntArray(const std::string& Key) const {
  return Elements<int32_t>(Member(Key), [&](const nlohmann::json& e) {
    return ParseMember<int32_t>(e, id, Key, "a list of ints", JsonHelper::ParseInt);
  });
}

std::optional<std::vector<float>> DataOneLine::GetFloatArray(const std::string& Key) const {
  return Elements<float>(Member(Key), [&](const nlohmann::json& e) {
    return ParseMember<float>(e, id, Key, "a list of numbers", JsonHelper::ParseFloat);
  });
}

std::optional<std::vector<std::string>> DataOneLine::GetStringArray(const std::string& Key) const {
  return Elements<std::string>(Member(Key),
                               [](const nlohmann::json& e) { return JsonHelper::NodeText(e); });
}

void DataGroup::Load(const std::string& name, const std::string& path) {
  if (isLoad) return;
  isLoad = true;  // before reading: a table that fails is not tried again
  // With an empty path, "LevelData" becomes "GameConfigData/LevelData.json.txt"; with path
  // "maps/", "a" becomes "maps/a.txt". The path is joined as given, so it needs its own closing
  // slash.
  const std::string file =
      (path.empty() ? AppConfig::FOLDER_DATACONFIG + name + ".json" : path + name) + ".txt";
  const auto bytes = ResourceHelper::QueryFileContent(file);
  if (!bytes) {
    Log::Warning("data table " + Quoted(file) + " not found");
    return;
  }
  LoadBytes(*bytes, file);
}

void DataGroup::LoadBytes(const std::vector<uint8_t>& bytes, const std::string& file) {
  nlohmann::json root;
  if (auto error = ParseJsonText(StringHelper::ReadFromBytes(bytes), root))
    throw DataFormatError("data table " + Quoted(file) + " is not JSON: " +
                          (error->field.empty() ? "" : error->field + ": ") + error->message);
  // Valid JSON that is a bare value, such as 5 or null, adds no rows and raises no error.
  if (!root.is_structured()) return;
  // Rows are stored one at a time with no rollback, so an error leaves the earlier rows usable.
  for (const auto& child : root) {
    DataOneLine line;
    try {
      line.Load(child);
    } catch (const DataFormatError& e) {
      throw DataFormatError("data table " + Quoted(file) + ": " + e.what());
    } catch (const nlohmann::json::exception& e) {
      // Library exceptions are turned into DataFormatError, so callers have one type to catch and
      // the message names the table.
      throw DataFormatError("data table " + Quoted(file) + ": " + JsonErrorText(e));
    }
    // Checked explicitly because emplace would silently keep the first row and drop the second.
    if (_dataDic.count(line.id))
      throw DataFormatError("data table " + Quoted(file) + ": two rows with MAIN_KEY " +
                            std::to_string(line.id));
    _dataDic.emplace(line.id, std::move(line));
  }
}

bool DataGroup::IsHaveFile(const std::string& name, const std::string& path) {
  const std::string file = (path.empty() ? AppConfig::FOLDER_DATACONFIG : path) + name + ".txt";
  // The cut is at the first dot of the whole string: "GameConfigData/LevelData.json.txt" is looked
  // up as "GameConfigData/LevelData". A dot in the path would cut it there.
  return static_cast<bool>(Resources::LoadText(file.substr(0, file.find('.'))));
}

const DataOneLine* DataGroup::GetData(int32_t id) const {
  const auto it = _dataDic.find(id);
  return it == _dataDic.end() ? nullptr : &it->second;
}

}  // namespace fg
