#pragma once
// Data tables: JSON text resources holding an array (or object) of rows. Each row is an
// object whose member "MAIN_KEY" is its integer id; the other members are its fields.
// Table name N with an empty path is the text resource "GameConfigData/" + N + ".json" (file
// N.json.txt under the content root); with path P it is P + N (file P + N + ".txt").
#include <tsl/ordered_map.h>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "persistence/json_helper.h"

namespace fg {

class DataOneLine {
 public:
  int32_t id = 0;

  // Keeps the row; id from "MAIN_KEY". DataFormatError when it has none, or not an integer.
  void Load(const nlohmann::json& json);

  // The member's text; "" when missing.
  std::string GetString(const std::string& Key) const;
  // The member's text as a number; 0 when missing. DataFormatError when present but not one.
  int32_t GetInt(const std::string& Key) const;
  float GetFloat(const std::string& Key) const;
  // The member's elements in order; nothing when it is missing or has none. DataFormatError
  // when an element is not a number.
  std::optional<std::vector<int32_t>> GetIntArray(const std::string& Key) const;
  std::optional<std::vector<float>> GetFloatArray(const std::string& Key) const;
  std::optional<std::vector<std::string>> GetStringArray(const std::string& Key) const;

 private:
  const nlohmann::json* Member(const std::string& Key) const;
  // The row as read, shared by copies of the line (it never changes once loaded); held by
  // pointer so that this header needs only the JSON library's declarations.
  std::shared_ptr<const nlohmann::json> mJson;
};

class DataGroup {
 public:
  using Rows = tsl::ordered_map<int32_t, DataOneLine>;

  // Reads the table once: later calls do nothing, even when the first found no file (the
  // table then stays empty). DataFormatError, naming the file, when the text is not JSON or
  // a row is bad; two rows with one id fail at the second, keeping the rows before it.
  void Load(const std::string& name, const std::string& path = "");
  // Adds the rows of a table's bytes (Load reads them from the file); `file` names it in
  // errors, which are Load's.
  void LoadBytes(const std::vector<uint8_t>& bytes, const std::string& file);
  // Whether the text resource (folder + name + ".txt", cut at its first ".") exists: a
  // ".json" table is looked for without its ".json".
  static bool IsHaveFile(const std::string& name, const std::string& path = "");

  // The row with that id, or null.
  const DataOneLine* GetData(int32_t id) const;
  int32_t GetDataCount() const { return static_cast<int32_t>(_dataDic.size()); }
  const Rows& dataDic() const { return _dataDic; }

 private:
  Rows _dataDic;
  bool isLoad = false;
};

}  // namespace fg
