// A data table's bytes (any text encoding): its rows read, then every member of every row
// asked for as each kind of value.
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"
#include "framework/util/string_helper.h"
#include "persistence/data_group.h"
#include "runtime/resources/json_text.h"

FG_FUZZ_TARGET(data_table) {
  fg::LogCapture quiet;
  fg::DataGroup group;
  try {
    group.LoadBytes(fg::fuzz::Bytes(data, size), "GameConfigData/Fuzz.json.txt");
  } catch (const fg::DataFormatError& e) {
    FG_FUZZ_CHECK(std::string(e.what()).find("GameConfigData/Fuzz.json.txt") != std::string::npos);
  }
  // The names the rows' members have, and a few that the game asks for.
  std::vector<std::string> keys = {"MAIN_KEY", "filePath", ""};
  nlohmann::json root;
  if (!fg::ParseJsonText(fg::StringHelper::ReadFromBytes(fg::fuzz::Bytes(data, size)), root) &&
      root.is_structured())
    for (const auto& row : root)
      if (row.is_object())
        for (auto it = row.begin(); it != row.end() && keys.size() < 64; ++it)
          keys.push_back(it.key());
  for (const auto& [id, row] : group.dataDic()) {
    FG_FUZZ_CHECK(group.GetData(id) == &row);
    for (const std::string& key : keys) {
      row.GetString(key);
      row.GetStringArray(key);
      // Asking for the wrong kind is the caller's error to handle, not a crash.
      try {
        row.GetInt(key);
      } catch (const fg::DataFormatError&) {
      }
      try {
        row.GetFloat(key);
      } catch (const fg::DataFormatError&) {
      }
      try {
        row.GetIntArray(key);
      } catch (const fg::DataFormatError&) {
      }
      try {
        row.GetFloatArray(key);
      } catch (const fg::DataFormatError&) {
      }
    }
  }
}
