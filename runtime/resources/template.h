#pragma once
// A parsed template or scene file: its objects in tree order, each with its components' field
// values. Parsing checks everything (component types, field names and values, references), so
// making an instance of a parsed template cannot fail.
//
// File format (JSON):
//   { "objects": [ <object>, ... ] }            one root for a template, any number for a scene
//   <object>:    { "name": "Body", "tag": "Untagged", "layer": 0, "active": true,
//                  "transform": { "position": [x, y, z], "rotation": [x, y, z] (Euler degrees)
//                                 or [x, y, z, w], "scale": [x, y, z] },   (local values)
//                  "components": [ { "type": "GameEffect", "enabled": true,
//                                    "fields": { "autoDestroyTime": 0.5 } } ],
//                  "children": [ <object>, ... ] }
// Every member is optional except a component's "type"; absent fields keep their defaults.
// Field values: booleans, numbers (enumerations by number), strings, arrays for vectors
// ([x, y], [x, y, z]), quaternions ([x, y, z, w] or Euler [x, y, z]) and colours ([r, g, b] or
// [r, g, b, a]), arrays for lists, objects for records. A reference is null or the path of an
// object of the same file from its root: "Sample/Body/Hand". A reference to a component names
// the object that carries it (its first component of the field's type).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/quaternion.h"
#include "runtime/resources/component_registry.h"
#include "runtime/resources/field_tape.h"
#include "runtime/resources/load_result.h"

namespace fg {

class GameObject;
class Transform;

class Template {
 public:
  struct ComponentData {
    const ComponentType* type = nullptr;
    bool enabled = true;
    FieldTape fields;
  };
  struct Node {
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int32_t layer = 0;
    bool active = true;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
    int32_t parent = -1;  // index of the parent node; -1 for a root
    // This node's components are components()[firstComponent, firstComponent + componentCount).
    int32_t firstComponent = 0;
    int32_t componentCount = 0;
  };

  enum class Roots : int32_t { One = 0, Any = 1 };

  // Parses a file's text. `file` names it in errors. A template (Roots::One) has exactly one
  // root object; a scene (Roots::Any) any number.
  static Result<std::shared_ptr<const Template>> Parse(std::string_view text, std::string file,
                                                       Roots roots = Roots::One);

  const std::string& file() const { return file_; }
  // The name of the (first) root object; empty for a file without objects.
  const std::string& name() const;
  const std::vector<Node>& nodes() const { return nodes_; }
  const std::vector<ComponentData>& components() const { return components_; }
  size_t rootCount() const;

  // A new instance of the first root's tree, named after it + "(Clone)"; null for a file
  // without objects. Under `parent`, the
  // saved placement is local, or world with `keepWorld`. Active as saved. Its
  // components wake (Awake, OnEnable) only after every field of the tree is set.
  GameObject* Instantiate(Transform* parent = nullptr, bool keepWorld = false) const;
  // Every root tree, with their saved names (a scene); roots in file order.
  std::vector<GameObject*> InstantiateAll() const;

 private:
  Template() = default;
  // Makes nodes [first, end) (one or more whole root trees); fills `out` with the roots, named
  // + "(Clone)" with `asClone`.
  void Build(size_t first, size_t end, Transform* parent, bool keepWorld, bool asClone,
             std::vector<GameObject*>& out) const;

  std::string file_;
  std::vector<Node> nodes_;  // depth first; a node's parent comes before it
  std::vector<ComponentData> components_;
  friend class TemplateParser;
};

}  // namespace fg
