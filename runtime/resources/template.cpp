/*
 * Turns the JSON text of a template or scene into a Template and builds live objects from it.
 * Parsing first flattens the object tree into node and component arrays, then runs a prototype of
 * each component through VisitFields to record its fields on a tape, with references kept as array
 * indices. Build creates the objects of a node range, then plays the tapes into the new
 * components, turning indices into pointers. Both halves rest on the array order: parents come
 * before their children, and a tree's nodes and components are contiguous.
 */
#include "runtime/resources/template.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <typeindex>
#include <utility>

#include "runtime/core/log.h"
#include "runtime/resources/json_text.h"
#include "runtime/scene/runtime.h"

namespace fg {

using Json = nlohmann::ordered_json;

namespace {

// Thrown inside the parser only; Parse turns it into a LoadError.
struct FileError {
  // Where in the file the problem is, such as "Shop/Door.layer"; empty when it concerns the file
  // as a whole.
  std::string field;
  std::string message;
};

// Being noreturn, it lets callers go on without an else, and lets ResolveRef end in a call to it
// instead of a return.
[[noreturn]] void Fail(std::string field, std::string message) {
  throw FileError{std::move(field), std::move(message)};
}

std::string Join(const std::string& base, std::string_view name) {
  return base.empty() ? std::string(name) : base + "." + std::string(name);
}

// The unsigned branch tests only the upper bound, so callers must pass lo <= 0 and hi >= 0. For a
// layer (0 to 31), 40 fails there and -1 fails in the signed branch. A number written as 3.0 is a
// float to the JSON library and is refused. `out` may be written even when the result is false.
bool IntegerIn(const Json& j, int64_t lo, int64_t hi, int64_t& out) {
  if (j.is_number_unsigned()) {
    const auto u = j.get<uint64_t>();
    // Compared before the cast: 9223372036854775808 would otherwise turn into a negative int64_t.
    if (u > static_cast<uint64_t>(hi)) return false;
    out = static_cast<int64_t>(u);
    return true;
  }
  if (!j.is_number_integer()) return false;
  out = j.get<int64_t>();
  return out >= lo && out <= hi;
}

void Convert(const Json& j, bool& v, const std::string& where) {
  if (!j.is_boolean()) Fail(where, "expected true or false");
  v = j.get<bool>();
}
void Convert(const Json& j, int64_t& v, const std::string& where) {
  if (!IntegerIn(j, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), v))
    Fail(where, "expected a 64-bit integer");
}
void Convert(const Json& j, int32_t& v, const std::string& where) {
  int64_t wide = 0;
  // Read into 64 bits first, so that 3000000000 is reported instead of wrapping to a negative
  // number.
  if (!IntegerIn(j, INT32_MIN, INT32_MAX, wide)) Fail(where, "expected a 32-bit integer");
  v = static_cast<int32_t>(wide);
}
void Convert(const Json& j, double& v, const std::string& where) {
  // Whole numbers pass as well, so 3 is read as 3.0.
  if (!j.is_number()) Fail(where, "expected a number");
  v = j.get<double>();
}
void Convert(const Json& j, float& v, const std::string& where) {
  double d = 0.0;
  Convert(j, d, where);
  // Converting a double beyond the float range is undefined behaviour, so 1e39 has to be stopped
  // before the cast.
  if (std::fabs(d) > FLT_MAX) Fail(where, "number out of the range of a 32-bit float");
  v = static_cast<float>(d);
}
void Convert(const Json& j, std::string& v, const std::string& where) {
  if (!j.is_string()) Fail(where, "expected a string");
  v = j.get<std::string>();
}
// An array of `lo` to `hi` numbers; returns how many there were.
size_t Floats(const Json& j, size_t lo, size_t hi, float* out, const std::string& where) {
  const std::string expected =
      lo == hi ? "an array of " + std::to_string(lo) + " numbers"
               : "an array of " + std::to_string(lo) + " or " + std::to_string(hi) + " numbers";
  // The size is checked before anything is written, since callers hand in a buffer of exactly `hi`
  // floats. Entries beyond the array's size keep what the caller put there.
  if (!j.is_array() || j.size() < lo || j.size() > hi) Fail(where, "expected " + expected);
  for (size_t i = 0; i < j.size(); ++i)
    Convert(j[i], out[i], where + "[" + std::to_string(i) + "]");
  return j.size();
}
void Convert(const Json& j, Vector2& v, const std::string& where) {
  float f[2];
  Floats(j, 2, 2, f, where);
  v = {f[0], f[1]};
}
void Convert(const Json& j, Vector3& v, const std::string& where) {
  float f[3];
  Floats(j, 3, 3, f, where);
  v = {f[0], f[1], f[2]};
}
void Convert(const Json& j, Quaternion& v, const std::string& where) {
  float f[4];
  // Three numbers are Euler angles, four are the quaternion itself in the order its constructor
  // takes them.
  if (Floats(j, 3, 4, f, where) == 3) {
    v = Quaternion::Euler(f[0], f[1], f[2]);
  } else {
    v = Quaternion(f[0], f[1], f[2], f[3]);
    const float norm = std::sqrt(Quaternion::Dot(v, v));
    // Rounded values pass: [0.7071, 0, 0, 0.7071] has length of about 0.99999. [0, 0, 0, 2] has
    // length 2 and fails. The value is kept as written, without normalising it.
    if (std::fabs(norm - 1.0f) > 1e-3f) Fail(where, "a rotation quaternion must have length 1");
  }
}
void Convert(const Json& j, Color& v, const std::string& where) {
  // The last entry is the default alpha: [1, 0, 0] leaves it alone and gives an opaque red.
  float f[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  Floats(j, 3, 4, f, where);
  v = {f[0], f[1], f[2], f[3]};
}

// Null means the member is absent. A member written as null gives a pointer to a JSON null, so
// "name": null is an error and not a default. The pointer leads into the parsed document and is
// good only as long as that lives.
const Json* Member(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// Makes a misspelt member an error; otherwise "postion" would silently leave the object at its
// default position.
void OnlyMembers(const Json& object, std::initializer_list<std::string_view> allowed,
                 const std::string& where) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    for (std::string_view a : allowed) known = known || it.key() == a;
    if (!known) Fail(where, "unknown member '" + it.key() + "'");
  }
}

}  // namespace

// Builds a Template from a parsed file: the object tree first, then every component's fields,
// so that references may point anywhere in the file.
class TemplateParser {
 public:
  explicit TemplateParser(Template& t) : t_(t) {}

  void Run(const Json& root, Template::Roots roots) {
    if (!root.is_object()) Fail("", "expected an object with the member \"objects\"");
    OnlyMembers(root, {"objects"}, "");
    const Json* objects = Member(root, "objects");
    if (!objects || !objects->is_array()) Fail("objects", "expected an array of objects");
    // A file with no roots passes for the other kind and yields a Template without nodes, which
    // name, Instantiate and InstantiateAll each handle.
    if (roots == Template::Roots::One && objects->size() != 1)
      Fail("objects",
           "a template holds exactly one root object, found " + std::to_string(objects->size()));
    for (size_t i = 0; i < objects->size(); ++i)
      ParseObject((*objects)[i], -1, "", "objects[" + std::to_string(i) + "]");
    // Needs nodes_, children_ and protos_ complete, because resolving a reference searches all
    // three.
    for (const Pending& p : pending_) LoadFields(p);
  }

  // The target of a reference path, checked against the handle's kind.
  TapeRef ResolveRef(const std::string& path, RefField& field, const std::string& where) {
    const int32_t node = FindNode(path, where);
    if (field.namesGameObject()) return {TapeRef::Kind::Object, node, nullptr};
    const Template::Node& n = t_.nodes_[node];
    for (int32_t k = n.firstComponent; k < n.firstComponent + n.componentCount; ++k) {
      // The field itself is the type test: set tells whether it accepts this prototype. With
      // several fitting components on the object, the first in file order wins.
      if (field.set(protos_[k].get())) {
        // Undoes the trial, so the prototype's field does not go on pointing at another prototype.
        // The tape gets the index k, which Build can map to a new component.
        field.set(nullptr);
        return {TapeRef::Kind::Component, k, nullptr};
      }
    }
    // A Transform has no entry in the component arrays, so it is recorded by the index of its
    // node.
    if (field.targetType() == typeid(Transform)) return {TapeRef::Kind::Transform, node, nullptr};
    Fail(where, "'" + path + "' has no component of type " +
                    ComponentRegistry::NameOf(field.targetType()));
  }

 private:
  struct Pending {
    // An index into both components_ and protos_; a pointer would dangle when those vectors grow.
    int32_t component;
    // Points into the JSON root that Parse holds until Run has returned.
    const Json* fields;  // null: all defaults
    std::string where;
  };

  void ParseObject(const Json& j, int32_t parent, const std::string& parentPath,
                   const std::string& slot) {
    // Until the name is read, an object is known by its slot: the second child of "Shop" is
    // reported as "Shop.children[1]". After that, messages use its name path, such as "Shop/Door".
    const std::string at = parentPath.empty() ? slot : parentPath + "." + slot;
    if (!j.is_object()) Fail(at, "expected an object");
    Template::Node node;
    if (const Json* name = Member(j, "name")) Convert(*name, node.name, at + ".name");
    const std::string path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
    OnlyMembers(j, {"name", "tag", "layer", "active", "transform", "components", "children"}, path);
    if (const Json* tag = Member(j, "tag")) Convert(*tag, node.tag, path + ".tag");
    if (const Json* layer = Member(j, "layer")) {
      int64_t value = 0;
      if (!IntegerIn(*layer, 0, 31, value))
        Fail(path + ".layer", "expected a layer number 0 to 31");
      node.layer = static_cast<int32_t>(value);
    }
    if (const Json* active = Member(j, "active")) Convert(*active, node.active, path + ".active");
    if (const Json* tr = Member(j, "transform")) {
      const std::string where = path + ".transform";
      if (!tr->is_object()) Fail(where, "expected an object");
      OnlyMembers(*tr, {"position", "rotation", "scale"}, where);
      if (const Json* v = Member(*tr, "position")) Convert(*v, node.position, where + ".position");
      if (const Json* v = Member(*tr, "rotation")) Convert(*v, node.rotation, where + ".rotation");
      if (const Json* v = Member(*tr, "scale")) Convert(*v, node.scale, where + ".scale");
    }
    node.parent = parent;
    // The node's components take a contiguous range from here. If a root has two components and
    // its child one, the root gets first 0 and count 2, the child first 2 and count 1. A node
    // without components still records the current size, which Build uses to find where a range
    // ends.
    node.firstComponent = static_cast<int32_t>(t_.components_.size());
    // The index this node will have once it is pushed below. It holds because parsing components
    // adds no nodes.
    const auto index = static_cast<int32_t>(t_.nodes_.size());
    if (parent < 0) {
      roots_.push_back(index);
    } else {
      children_[parent].push_back(index);
    }
    // Keeps children_ as long as nodes_ will be, so that both can be indexed by the same node
    // number.
    children_.emplace_back();

    if (const Json* list = Member(j, "components")) {
      if (!list->is_array()) Fail(path + ".components", "expected an array");
      for (size_t i = 0; i < list->size(); ++i)
        ParseComponent((*list)[i], path, path + ".components[" + std::to_string(i) + "]");
    }
    // Counted before the children are parsed, or their components would be taken for this node's.
    node.componentCount = static_cast<int32_t>(t_.components_.size()) - node.firstComponent;
    // Pushed ahead of its children, so a parent's index is lower than theirs; Build looks up a
    // child's parent among the objects it has already made.
    t_.nodes_.push_back(std::move(node));

    if (const Json* kids = Member(j, "children")) {
      if (!kids->is_array()) Fail(path + ".children", "expected an array");
      for (size_t i = 0; i < kids->size(); ++i)
        ParseObject((*kids)[i], index, path, "children[" + std::to_string(i) + "]");
    }
  }

  void ParseComponent(const Json& j, const std::string& objectPath, const std::string& slot) {
    if (!j.is_object()) Fail(slot, "expected an object");
    const Json* type = Member(j, "type");
    if (!type || !type->is_string()) Fail(slot + ".type", "expected the component's type name");
    const std::string& typeName = type->get_ref<const std::string&>();
    // From here on messages name the component by object and type, for example
    // "Shop/Door:BoxCollider".
    const std::string where = objectPath + ":" + typeName;
    OnlyMembers(j, {"type", "enabled", "fields"}, where);
    const ComponentType* registered = ComponentRegistry::Find(typeName);
    if (!registered)
      Fail(where, "unknown component type '" + typeName + "'" +
                      (ComponentRegistry::All().empty()
                           ? " (no component type is registered: RegisterComponents was not called)"
                           : ""));
    Template::ComponentData data;
    data.type = registered;
    if (const Json* enabled = Member(j, "enabled"))
      Convert(*enabled, data.enabled, where + ".enabled");
    const Json* fields = Member(j, "fields");
    if (fields && !fields->is_object()) Fail(where + ".fields", "expected an object");
    // Stores the index the component is about to get. pending_, components_ and protos_ each gain
    // one entry per component and must stay in step.
    pending_.push_back({static_cast<int32_t>(t_.components_.size()), fields, where});
    t_.components_.push_back(std::move(data));
    protos_.push_back(registered->create());
  }

  // Walks the path one name at a time, from the roots down through children_. "Shop/Door" finds
  // "Shop" among the roots, then "Door" among the children of that node. Siblings may share a name
  // as long as no reference passes through it.
  int32_t FindNode(const std::string& path, const std::string& where) {
    if (path.empty()) Fail(where, "empty reference path (write null for no reference)");
    const std::vector<int32_t>* candidates = &roots_;
    int32_t found = -1;
    size_t start = 0;
    // The <= lets a trailing slash be caught: for "Shop/" start reaches 5, the path's length, and
    // the empty part fails. For "Shop" start becomes 5 with length 4, and the loop ends.
    while (start <= path.size()) {
      const size_t slash = std::min(path.find('/', start), path.size());
      const std::string_view part(path.data() + start, slash - start);
      if (part.empty()) Fail(where, "malformed reference path '" + path + "'");
      int32_t match = -1;
      // Goes on after a match, because a second sibling of that name has to be reported.
      for (int32_t c : *candidates) {
        if (t_.nodes_[c].name != part) continue;
        if (match >= 0)
          Fail(where, "ambiguous reference '" + path + "': several objects named '" +
                          std::string(part) + "'");
        match = c;
      }
      if (match < 0) Fail(where, "reference '" + path + "' names no object of this file");
      found = match;
      candidates = &children_[match];
      start = slash + 1;
    }
    return found;
  }

  void LoadFields(const Pending& p);

  Template& t_;
  std::vector<int32_t> roots_;
  std::vector<std::vector<int32_t>> children_;      // per node
  std::vector<std::unique_ptr<Component>> protos_;  // per component: fields' types and defaults
  std::vector<Pending> pending_;
};

namespace {

// Reads a component's fields from its JSON object into a tape, in visiting order. Absent fields
// record the prototype's default; members that no field claims are errors.
class JsonFieldLoader final : public FieldVisitor {
 public:
  JsonFieldLoader(TemplateParser& parser, const Json* fields, const std::string& where,
                  FieldTape& tape)
      : parser_(parser), tape_(tape) {
    // The bottom frame is the component's own field object. No EndRecord closes it, which is why
    // Finish has to be called after VisitFields.
    frames_.push_back({fields, where, {}});
  }
  void Finish() { CheckClaimed(frames_.back()); }

  void Field(std::string_view name, bool& v) override { Scalar(name, v); }
  void Field(std::string_view name, int32_t& v) override { Scalar(name, v); }
  void Field(std::string_view name, int64_t& v) override { Scalar(name, v); }
  void Field(std::string_view name, float& v) override { Scalar(name, v); }
  void Field(std::string_view name, double& v) override { Scalar(name, v); }
  void Field(std::string_view name, std::string& v) override { Scalar(name, v); }
  void Field(std::string_view name, Vector2& v) override { Scalar(name, v); }
  void Field(std::string_view name, Vector3& v) override { Scalar(name, v); }
  void Field(std::string_view name, Quaternion& v) override { Scalar(name, v); }
  void Field(std::string_view name, Color& v) override { Scalar(name, v); }
  void Field(std::string_view name, RefField& v) override {
    auto [j, where] = Take(name);
    TapeRef ref;
    if (j && !j->is_null()) {
      if (!j->is_string()) Fail(where, "expected a reference path or null");
      ref = parser_.ResolveRef(j->get<std::string>(), v, where);
    }
    // An absent reference and a null one both record a default TapeRef; the prototype's own value
    // is not consulted.
    tape_.emplace_back(ref);
  }
  void List(std::string_view name, ListField& list) override {
    auto [j, where] = Take(name);
    if (j && !j->is_array()) Fail(where, "expected an array");
    // An absent list keeps the prototype's length, and its elements are then recorded as defaults.
    if (j) list.resize(j->size());
    const size_t n = list.size();
    // The length goes on the tape before the elements: [5, 7] gives a TapeList of 2, then 5 and 7.
    tape_.emplace_back(TapeList{static_cast<uint32_t>(n)});
    for (size_t i = 0; i < n; ++i) {
      // Hands the element to Take, which returns it when VisitElement visits a field or record
      // with an empty name.
      element_ = j ? &(*j)[i] : nullptr;
      element_where_ = where + "[" + std::to_string(i) + "]";
      list.VisitElement(*this, i);
    }
  }
  bool BeginRecord(std::string_view name) override {
    auto [j, where] = Take(name);
    if (j && !j->is_object()) Fail(where, "expected an object");
    // A record that is absent still gets a frame, with a null object, so its fields are visited
    // and record their defaults.
    frames_.push_back({j, std::move(where), {}});
    return true;
  }
  void EndRecord() override {
    CheckClaimed(frames_.back());
    frames_.pop_back();
  }

 private:
  struct Frame {
    const Json* object;  // null when absent from the file
    std::string where;
    std::vector<std::string> claimed;
  };

  // The value of field `name` of the current record (or the current list element when `name`
  // is empty), null when absent, and where it is for messages.
  std::pair<const Json*, std::string> Take(std::string_view name) {
    // Taking the element clears it, so one element is not read twice. A nested list may then reuse
    // element_ and element_where_, since its own position was already copied out.
    if (name.empty()) return {std::exchange(element_, nullptr), element_where_};
    Frame& f = frames_.back();
    // Claimed even when absent from the file: claims stand for the names the type knows, against
    // which CheckClaimed compares the file.
    f.claimed.emplace_back(name);
    std::string where = Join(f.where, name);
    if (!f.object) return {nullptr, std::move(where)};
    auto it = f.object->find(std::string(name));
    return {it == f.object->end() ? nullptr : &*it, std::move(where)};
  }

  template <typename T>
  void Scalar(std::string_view name, T& v) {
    auto [j, where] = Take(name);
    // v is the prototype's own field, so without a value in the file it still holds the default.
    // Recording it either way gives the tape an entry for every scalar visited.
    if (j) Convert(*j, v, where);
    tape_.emplace_back(v);
  }

  static void CheckClaimed(const Frame& f) {
    if (!f.object) return;
    for (auto it = f.object->begin(); it != f.object->end(); ++it) {
      bool claimed = false;
      for (const std::string& c : f.claimed) claimed = claimed || c == it.key();
      if (!claimed) Fail(Join(f.where, it.key()), "unknown field '" + it.key() + "'");
    }
  }

  TemplateParser& parser_;
  FieldTape& tape_;
  std::vector<Frame> frames_;
  const Json* element_ = nullptr;
  std::string element_where_;
};

// Maps tape handles to the objects of the instance being built.
class InstanceResolver final : public TapeRefResolver {
 public:
  // Keeps references to both vectors, so they must outlive the resolver. The two first indices are
  // the Template positions that slot 0 of each vector stands for.
  InstanceResolver(const std::vector<GameObject*>& objects, size_t firstNode,
                   const std::vector<Component*>& components, size_t firstComponent)
      : objects_(objects),
        components_(components),
        first_node_(firstNode),
        first_component_(firstComponent) {}

  Object* Resolve(const TapeRef& ref) override {
    switch (ref.kind) {
      case TapeRef::Kind::Null:
        return nullptr;
      case TapeRef::Kind::Live:
        return ref.live;
      case TapeRef::Kind::Object:
        return ObjectAt(ref.index);
      case TapeRef::Kind::Transform: {
        GameObject* go = ObjectAt(ref.index);
        return go ? go->transform() : nullptr;
      }
      case TapeRef::Kind::Component: {
        // Another root of a scene file, when only one root tree is being made.
        const auto i = static_cast<size_t>(ref.index);
        // With first_component_ 3 and two components, indices 3 and 4 map to slots 0 and 1, and 5
        // gives null. The lower bound is tested first because the unsigned subtraction would wrap.
        return i >= first_component_ && i - first_component_ < components_.size()
                   ? components_[i - first_component_]
                   : nullptr;
      }
    }
    return nullptr;
  }

 private:
  GameObject* ObjectAt(int32_t index) const {
    const auto i = static_cast<size_t>(index);
    return i >= first_node_ && i - first_node_ < objects_.size() ? objects_[i - first_node_]
                                                                 : nullptr;
  }
  const std::vector<GameObject*>& objects_;
  const std::vector<Component*>& components_;
  size_t first_node_;
  size_t first_component_;
};

}  // namespace

// Reading changes the prototype while it fills the tape. The reference to the tape stays valid
// because components_ no longer grows in this pass.
void TemplateParser::LoadFields(const Pending& p) {
  Component& proto = *protos_[p.component];
  JsonFieldLoader loader(*this, p.fields, p.where, t_.components_[p.component].fields);
  proto.VisitFields(loader);
  loader.Finish();
}

Result<std::shared_ptr<const Template>> Template::Parse(std::string_view text, std::string file,
                                                        Roots roots) {
  Json root;
  if (auto error = ParseJsonText(text, root))
    return LoadError{std::move(file), error->field, "malformed JSON: " + error->message};
  std::shared_ptr<Template> t(new Template());
  // Copied and not moved, because the handlers below still need the name for their LoadError.
  t->file_ = file;
  try {
    // The parser and its prototypes are gone after this statement; the Template keeps just nodes,
    // component types and tapes. If it throws, the half-filled Template is dropped with t.
    TemplateParser(*t).Run(root, roots);
  } catch (const FileError& e) {
    return LoadError{std::move(file), e.field, e.message};
  } catch (const Json::exception& e) {  // a check above let a value through that it should not
    return LoadError{std::move(file), "", JsonErrorText(e)};
  }
  return std::shared_ptr<const Template>(std::move(t));
}

const std::string& Template::name() const {
  // Gives the returned reference something to refer to when there are no nodes.
  static const std::string kNone;
  return nodes_.empty() ? kNone : nodes_.front().name;
}

size_t Template::rootCount() const {
  size_t n = 0;
  for (const Node& node : nodes_) n += node.parent < 0 ? 1 : 0;
  return n;
}

// The range first to end (exclusive) must consist of whole root trees, since a child looks up its
// parent inside it. New roots are appended to `out` in file order.
void Template::Build(size_t first, size_t end, Transform* parent, bool keepWorld, bool asClone,
                     std::vector<GameObject*>& out) const {
  const size_t first_component = static_cast<size_t>(nodes_[first].firstComponent);
  // The node after the range marks where its components stop; a range that reaches the last node
  // takes all that remain.
  const size_t end_component =
      end < nodes_.size() ? static_cast<size_t>(nodes_[end].firstComponent) : components_.size();
  std::vector<GameObject*> objects(end - first);
  std::vector<Component*> components(end_component - first_component);
  {
    // Its scope also covers the WriteFields loop, so components wake with their fields and
    // references already set.
    AwakeBatch batch;
    for (size_t i = first; i < end; ++i) {
      const Node& node = nodes_[i];
      const bool root = node.parent < 0;
      // With keepWorld a root starts without a parent, so its position is first applied as a world
      // position; SetParent below then attaches it in place. Otherwise the position counts from
      // the parent: x = 1 under an unrotated, unscaled parent at x = 10 ends at 11, with keepWorld
      // at 1.
      Transform* under = root ? (keepWorld ? nullptr : parent)
                              : objects[static_cast<size_t>(node.parent) - first]->transform();
      GameObject* go =
          GameObject::Create(root && asClone ? node.name + "(Clone)" : node.name, under);
      go->set_tag(node.tag);
      go->set_layer(node.layer);
      Transform* t = go->transform();
      t->set_localPosition(node.position);
      t->set_localRotation(node.rotation);
      t->set_localScale(node.scale);
      if (root && keepWorld && parent) t->SetParent(parent, true);
      if (!node.active) go->SetActive(false);
      for (int32_t k = 0; k < node.componentCount; ++k) {
        const ComponentData& data = components_[static_cast<size_t>(node.firstComponent + k)];
        Component* c = go->AddComponent(data.type->create());
        if (!data.enabled) c->set_enabled(false);
        // Stored by its place in the range, the same numbering InstanceResolver uses.
        components[static_cast<size_t>(node.firstComponent + k) - first_component] = c;
      }
      objects[i - first] = go;
      if (root) out.push_back(go);
    }
    // Fields wait until all objects of the range exist, so a reference can lead to an object that
    // comes later in the file.
    InstanceResolver resolver(objects, first, components, first_component);
    for (size_t k = 0; k < components.size(); ++k)
      if (!WriteFields(*components[k], components_[first_component + k].fields, resolver))
        Log::Error(file_ + ": fields of " + components_[first_component + k].type->name +
                   " did not match its type");  // VisitFields depends on more than field values
  }
}

// Makes the first root tree only and returns its root, or null when there are no nodes or no
// current runtime.
GameObject* Template::Instantiate(Transform* parent, bool keepWorld) const {
  if (nodes_.empty()) return nullptr;
  if (!Runtime::Current()) {
    Log::Error(file_ + ": no runtime to instantiate in");
    return nullptr;
  }
  // Stops at the next root: with parents -1, 0, 1, -1 the tree is nodes 0 to 2 and end is 3.
  size_t end = 1;
  while (end < nodes_.size() && nodes_[end].parent >= 0) ++end;
  std::vector<GameObject*> roots;
  Build(0, end, parent, keepWorld, true, roots);
  return roots.front();
}

std::vector<GameObject*> Template::InstantiateAll() const {
  std::vector<GameObject*> roots;
  if (nodes_.empty()) return roots;
  if (!Runtime::Current()) {
    Log::Error(file_ + ": no runtime to instantiate in");
    return roots;
  }
  // All roots go into one Build call, so references between them resolve. They keep their plain
  // names, without "(Clone)".
  Build(0, nodes_.size(), nullptr, false, false, roots);
  return roots;
}

}  // namespace fg
