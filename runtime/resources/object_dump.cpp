#include "runtime/resources/object_dump.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "runtime/resources/component_registry.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"

namespace fg {

using Json = nlohmann::ordered_json;

namespace {

// The shortest decimal that reads back as the same float (0.7f is written 0.7).
Json Number(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  *end = '\0';
  return std::strtod(buf, nullptr);
}

std::string PathFromRoot(const GameObject& go) {
  std::string path = go.name();
  for (const Transform* t = go.transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

class JsonFieldDumper final : public FieldVisitor {
 public:
  JsonFieldDumper(Json& fields, const std::unordered_map<const Object*, std::string>& paths)
      : paths_(paths) {
    open_.push_back(&fields);
  }

  void Field(std::string_view name, bool& v) override { Put(name, v); }
  void Field(std::string_view name, int32_t& v) override { Put(name, v); }
  void Field(std::string_view name, int64_t& v) override { Put(name, v); }
  void Field(std::string_view name, float& v) override { Put(name, Number(v)); }
  void Field(std::string_view name, double& v) override { Put(name, v); }
  void Field(std::string_view name, std::string& v) override { Put(name, v); }
  void Secret(std::string_view name, std::string& v) override {
    Put(name, v.empty() ? "" : "(hidden)");
  }
  void Field(std::string_view name, Vector2& v) override {
    Put(name, Json::array({Number(v.x), Number(v.y)}));
  }
  void Field(std::string_view name, Vector3& v) override {
    Put(name, Json::array({Number(v.x), Number(v.y), Number(v.z)}));
  }
  void Field(std::string_view name, Quaternion& v) override {
    Put(name, Json::array({Number(v.x), Number(v.y), Number(v.z), Number(v.w)}));
  }
  void Field(std::string_view name, Color& v) override {
    Put(name, Json::array({Number(v.r), Number(v.g), Number(v.b), Number(v.a)}));
  }
  void Field(std::string_view name, RefField& v) override {
    Object* target = v.get();
    if (!target) {
      Put(name, nullptr);
    } else if (auto it = paths_.find(target); it != paths_.end()) {
      Put(name, it->second);
    } else {
      const auto* go = dynamic_cast<const GameObject*>(target);
      if (const auto* c = dynamic_cast<const Component*>(target)) go = c->gameObject();
      Put(name, Json{{"outside", go ? PathFromRoot(*go) : std::string("?")}});
    }
  }
  void List(std::string_view name, ListField& list) override {
    open_.push_back(&Put(name, Json::array()));
    for (size_t i = 0; i < list.size(); ++i) list.VisitElement(*this, i);
    open_.pop_back();
  }
  bool BeginRecord(std::string_view name) override {
    open_.push_back(&Put(name, Json::object()));
    return true;
  }
  void EndRecord() override { open_.pop_back(); }

 private:
  // Adds a member to the open record, or an element to the open list when `name` is empty.
  Json& Put(std::string_view name, Json value) {
    Json& into = *open_.back();
    if (name.empty()) {
      into.push_back(std::move(value));
      return into.back();
    }
    Json& slot = into[std::string(name)];
    slot = std::move(value);
    return slot;
  }

  const std::unordered_map<const Object*, std::string>& paths_;
  std::vector<Json*> open_;
};

void CollectPaths(GameObject& go, const std::string& path,
                  std::unordered_map<const Object*, std::string>& paths) {
  paths[&go] = path;
  paths[go.transform()] = path;
  for (const auto& c : go.components()) paths[c.get()] = path;
  for (Transform* child : go.transform()->children())
    CollectPaths(*child->gameObject(), path + "/" + child->gameObject()->name(), paths);
}

Json DumpObject(GameObject& go, const std::unordered_map<const Object*, std::string>& paths) {
  Json j;
  j["name"] = go.name();
  j["tag"] = go.tag();
  j["layer"] = go.layer();
  j["active"] = go.activeSelf();
  const Transform* t = go.transform();
  const Vector3 p = t->localPosition();
  const Quaternion q = t->localRotation();
  const Vector3 s = t->localScale();
  j["transform"] = {{"position", {Number(p.x), Number(p.y), Number(p.z)}},
                    {"rotation", {Number(q.x), Number(q.y), Number(q.z), Number(q.w)}},
                    {"scale", {Number(s.x), Number(s.y), Number(s.z)}}};
  Json components = Json::array();
  for (const auto& owned : go.components()) {
    Component& c = *owned;
    if (c.IsDestroying()) continue;
    Json entry;
    entry["type"] = ComponentRegistry::NameOf(typeid(c));
    if (!c.enabled()) entry["enabled"] = false;
    Json fields = Json::object();
    JsonFieldDumper dumper(fields, paths);
    c.VisitFields(dumper);
    if (!fields.empty()) entry["fields"] = std::move(fields);
    components.push_back(std::move(entry));
  }
  if (!components.empty()) j["components"] = std::move(components);
  Json children = Json::array();
  for (Transform* child : go.transform()->children())
    if (!child->gameObject()->IsDestroying())
      children.push_back(DumpObject(*child->gameObject(), paths));
  if (!children.empty()) j["children"] = std::move(children);
  return j;
}

bool IsScalar(const Json& j) { return !j.is_object() && !j.is_array(); }

// Pretty text with arrays of plain values on one line, so vectors read as [x, y, z].
void Write(const Json& j, int indent, std::string& out) {
  const std::string pad(static_cast<size_t>(indent + 2), ' ');
  if (j.is_object() && !j.empty()) {
    out += "{\n";
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
      out += pad + Json(it.key()).dump() + ": ";
      Write(it.value(), indent + 2, out);
      out += i + 1 < j.size() ? ",\n" : "\n";
    }
    out += std::string(static_cast<size_t>(indent), ' ') + "}";
  } else if (j.is_array() && !j.empty() && !std::all_of(j.begin(), j.end(), IsScalar)) {
    out += "[\n";
    for (size_t i = 0; i < j.size(); ++i) {
      out += pad;
      Write(j[i], indent + 2, out);
      out += i + 1 < j.size() ? ",\n" : "\n";
    }
    out += std::string(static_cast<size_t>(indent), ' ') + "]";
  } else if (j.is_array()) {
    out += "[";
    for (size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + j[i].dump();
    out += "]";
  } else {
    out += j.dump();
  }
}

}  // namespace

std::string Dump(const std::vector<GameObject*>& roots) {
  std::unordered_map<const Object*, std::string> paths;
  for (GameObject* root : roots) CollectPaths(*root, root->name(), paths);
  Json objects = Json::array();
  for (GameObject* root : roots) objects.push_back(DumpObject(*root, paths));
  std::string out;
  Write(Json{{"objects", std::move(objects)}}, 0, out);
  return out + "\n";
}

std::string Dump(GameObject& root) { return Dump(std::vector<GameObject*>{&root}); }

}  // namespace fg
