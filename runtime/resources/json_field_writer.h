#pragma once
// Visited fields written into a JSON object, the way save records and object dumps spell them.
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

#include "runtime/resources/fields.h"

namespace fg {

// The shortest decimal that reads back as the same float (0.7f is written 0.7).
nlohmann::ordered_json JsonNumber(float v);

// Floats as their shortest decimal; vectors, quaternions and colours as arrays of them; lists
// as arrays and records as objects. A handle is written as null.
class JsonFieldWriter : public FieldVisitor {
 public:
  using Json = nlohmann::ordered_json;

  explicit JsonFieldWriter(Json& root) { open_.push_back(&root); }

  // Defined with the JSON library's full header, which this one leaves out (json_fwd.hpp).
  void Field(std::string_view name, bool& v) override;
  void Field(std::string_view name, int32_t& v) override;
  void Field(std::string_view name, int64_t& v) override;
  void Field(std::string_view name, float& v) override;
  void Field(std::string_view name, double& v) override;
  void Field(std::string_view name, std::string& v) override;
  void Field(std::string_view name, Vector2& v) override;
  void Field(std::string_view name, Vector3& v) override;
  void Field(std::string_view name, Quaternion& v) override;
  void Field(std::string_view name, Color& v) override;
  void Field(std::string_view name, RefField&) override;
  void List(std::string_view name, ListField& list) override;
  bool BeginRecord(std::string_view name) override;
  void EndRecord() override { open_.pop_back(); }

 protected:
  // Adds a member to the open record, or an element to the open list when `name` is empty.
  Json& Put(std::string_view name, Json value);

 private:
  std::vector<Json*> open_;
};

}  // namespace fg
