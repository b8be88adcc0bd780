/*
 * Copies a live object tree in two passes. CopyTree first builds the objects and components and
 * notes in the resolver which copy stands for which original. Instantiate then records each
 * original component's fields on a tape and writes them to its copy, with handles translated
 * through that map. The passes cannot be merged, because a field may point at an object later in
 * the tree whose copy does not exist yet.
 */
#include "runtime/resources/instantiate.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/core/log.h"
#include "runtime/resources/component_registry.h"
#include "runtime/scene/runtime.h"

namespace fg {
namespace {

class CloneResolver final : public TapeRefResolver {
 public:
  // A target missing from the map lies outside the tree, or was left out of the copy, and is
  // returned unchanged. Null is never a key, so it stays null.
  Object* Resolve(const TapeRef& ref) override {
    auto it = copies.find(ref.live);
    return it == copies.end() ? ref.live : it->second;
  }
  std::unordered_map<const Object*, Object*> copies;  // original -> copy, inside the tree
};

struct ClonePair {
  Component* original;
  Component* copy;
};

GameObject* CopyTree(GameObject& original, Transform* parent, CloneResolver& resolver,
                     std::vector<ClonePair>& pairs) {
  GameObject* copy = GameObject::Create(original.name(), parent);
  copy->set_tag(original.tag());
  copy->set_layer(original.layer());
  Transform* from = original.transform();
  Transform* to = copy->transform();
  to->set_localPosition(from->localPosition());
  to->set_localRotation(from->localRotation());
  to->set_localScale(from->localScale());
  if (!original.activeFlag()) copy->SetActive(false);
  resolver.copies[&original] = copy;
  resolver.copies[from] = to;
  for (const auto& owned : original.components()) {
    Component* c = owned.get();
    if (c->IsDestroying()) continue;
    const ComponentType* type = ComponentRegistry::Of(*c);
    if (!type) {
      Log::Error("Instantiate: a component of '" + original.name() +
                 "' has no registered type and is not copied");
      continue;
    }
    Component* made = copy->AddComponent(type->create());
    if (!c->enabled()) made->set_enabled(false);
    resolver.copies[c] = made;
    pairs.push_back({c, made});
  }
  for (Transform* child : from->children())
    if (!child->gameObject()->IsDestroying()) CopyTree(*child->gameObject(), to, resolver, pairs);
  return copy;
}

}  // namespace

GameObject* Instantiate(GameObject& original, Transform* parent, bool keepWorld) {
  if (!Runtime::Current()) {
    Log::Error("Instantiate: no runtime to instantiate '" + original.name() + "' in");
    return nullptr;
  }
  // Declared first, so it is destroyed last: the components must not wake before the loop below
  // has set their fields.
  AwakeBatch batch;
  CloneResolver resolver;
  std::vector<ClonePair> pairs;
  // Made at the root and parented last, so a parent inside the original's tree is not copied.
  GameObject* copy = CopyTree(original, nullptr, resolver, pairs);
  copy->set_name(original.name() + "(Clone)");
  Transform* t = copy->transform();
  // The copy has no parent yet, so its local placement is also its world placement. SetParent is
  // then given keepWorld to hold it there.
  if (keepWorld) {
    t->set_localPosition(original.transform()->position());
    t->set_localRotation(original.transform()->rotation());
    t->set_localScale(original.transform()->worldScale());
  }
  if (parent) t->SetParent(parent, keepWorld);
  for (const ClonePair& p : pairs) {
    const FieldTape tape = RecordFields(*p.original);
    if (!WriteFields(*p.copy, tape, resolver))
      Log::Error("Instantiate: fields of a component of '" + original.name() +
                 "' could not be copied");  // VisitFields depends on more than field values
  }
  return copy;
}

}  // namespace fg
