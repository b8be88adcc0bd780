/*
 * Writes live object trees as formatted JSON text in three steps. CollectPaths first maps each
 * object, transform and component to a path, DumpObject then builds a JSON tree from the objects'
 * state and visited fields, and Write lays that tree out as text. The paths of all roots must be
 * known before the first object is dumped, because a handle may point forward or into another
 * root.
 */
#include "runtime/resources/object_dump.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "runtime/resources/component_registry.h"
#include "runtime/resources/fields.h"
#include "runtime/resources/json_field_writer.h"
#include "runtime/scene/game_object.h"

namespace fg {

using Json = nlohmann::ordered_json;

namespace {

// Prepends one ancestor's name per step, so a child Gun of Body under NPC gives "NPC/Body/Gun".
std::string PathFromRoot(const GameObject& go) {
  std::string path = go.name();
  for (const Transform* t = go.transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

// Also masks secrets, and writes each handle as the path of its target.
class JsonFieldDumper final : public JsonFieldWriter {
 public:
  // The map is held by reference and must outlive the dumper.
  JsonFieldDumper(Json& fields, const std::unordered_map<const Object*, std::string>& paths)
      : JsonFieldWriter(fields), paths_(paths) {}

  using JsonFieldWriter::Field;
  void Secret(std::string_view name, std::string& v) override {
    // An empty secret is shown as empty, so a reader can still tell an unset value from a set one.
    Put(name, v.empty() ? "" : "(hidden)");
  }
  void Field(std::string_view name, RefField& v) override {
    Object* target = v.get();
    if (!target) {
      Put(name, nullptr);
    } else if (auto it = paths_.find(target); it != paths_.end()) {
      // A component shares the path of the object it sits on, so the text names the object and not
      // which component is meant.
      Put(name, it->second);
    } else {
      // The target belongs to none of the dumped trees. A component leads to its object, whose
      // path is built by walking up its parents; a target that is neither kind is written as "?".
      const auto* go = dynamic_cast<const GameObject*>(target);
      if (const auto* c = dynamic_cast<const Component*>(target)) go = c->gameObject();
      Put(name, Json{{"outside", go ? PathFromRoot(*go) : std::string("?")}});
    }
  }

 private:
  const std::unordered_map<const Object*, std::string>& paths_;
};

// Objects and transforms are keyed by address alongside the components, so a handle of any of
// these kinds is found with one lookup.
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
  j["active"] = go.activeFlag();
  const Transform* t = go.transform();
  const Vector3 p = t->localPosition();
  const Quaternion q = t->localRotation();
  const Vector3 s = t->localScale();
  // In these nested braces a list of pairs that start with a string becomes an object, and a list
  // of numbers becomes an array.
  j["transform"] = {
      {"position", {JsonNumber(p.x), JsonNumber(p.y), JsonNumber(p.z)}},
      {"rotation", {JsonNumber(q.x), JsonNumber(q.y), JsonNumber(q.z), JsonNumber(q.w)}},
      {"scale", {JsonNumber(s.x), JsonNumber(s.y), JsonNumber(s.z)}}};
  Json components = Json::array();
  for (const auto& owned : go.components()) {
    Component& c = *owned;
    if (c.IsDestroying()) continue;
    Json entry;
    // typeid on a reference to a polymorphic object gives its actual class, not Component.
    entry["type"] = ComponentRegistry::NameOf(typeid(c));
    // Written when false and otherwise left out, as are empty fields, components and children
    // below, which keeps the text short.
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
  // Members are indented two spaces deeper than the closing bracket. The opening bracket gets no
  // indent here, since the caller has already written the key or the padding before it.
  const std::string pad(static_cast<size_t>(indent + 2), ' ');
  if (j.is_object() && !j.empty()) {
    out += "{\n";
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
      // Dumping the key as a JSON string adds the quotes and escapes any special characters in it.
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
    // Reached by empty arrays, written "[]", and by arrays of plain values, such as [0.0, 1.5,
    // 0.0].
    out += "[";
    for (size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + j[i].dump();
    out += "]";
  } else {
    // Plain values, and an empty object, which prints as "{}".
    out += j.dump();
  }
}

}  // namespace

std::string Dump(const std::vector<GameObject*>& roots) {
  std::unordered_map<const Object*, std::string> paths;
  // Finished for every root before the next loop starts, so a handle from the first tree into the
  // second is written as a path and not as outside.
  for (GameObject* root : roots) CollectPaths(*root, root->name(), paths);
  Json objects = Json::array();
  for (GameObject* root : roots) objects.push_back(DumpObject(*root, paths));
  std::string out;
  Write(Json{{"objects", std::move(objects)}}, 0, out);
  return out + "\n";
}

std::string Dump(GameObject& root) { return Dump(std::vector<GameObject*>{&root}); }

}  // namespace fg
