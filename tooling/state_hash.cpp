/*
 * Folds the live object tree and the current save into 64-bit digests. HashOwn reads an object's
 * own part for all callers, so the whole-state hash and the per-object digests see the same values
 * in the same order. StateHash carries one Hasher through every object and on into the save, while
 * the digest functions start a fresh one per object or saved value, so that a difference stays in
 * its own entry. Component fields arrive through VisitFields, which calls back into a
 * HashingVisitor that writes to the Hasher it was built on.
 */
#include "tooling/state_hash.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "runtime/prefs/preference_store.h"
#include "runtime/resources/component_registry.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {
namespace {

// Words in, one 64-bit state: multiply-xorshift, the same on every build and machine.
class Hasher {
 public:
  void Word(uint64_t w) {
    // For a given word both steps can be undone (an odd factor, a right shift xored in), so two
    // states that differ stay different through any run of equal words after them.
    h_ = (h_ ^ w) * 0x9e3779b97f4a7c15ull;
    h_ ^= h_ >> 29;
  }
  void Float(float f) {
    // The two zeros compare equal, so the assignment is what drops the sign: left alone, -0 would
    // go in as 0x80000000 and +0 as 0.
    if (f == 0.0f) f = 0.0f;                                   // -0 reads as 0
    if (std::isnan(f)) f = std::numeric_limits<float>::quiet_NaN();  // every NaN as one
    Word(std::bit_cast<uint32_t>(f));
  }
  void Double(double d) {
    if (d == 0.0) d = 0.0;
    if (std::isnan(d)) d = std::numeric_limits<double>::quiet_NaN();
    Word(std::bit_cast<uint64_t>(d));
  }
  // Its length, then its bytes eight at a time as little-endian words.
  void Text(std::string_view s) {
    // The length goes first so that "ab", "c" and "a", "bc" give different words. A text of 11
    // bytes makes three words: 11, its first eight bytes, then the last three in the low bits of
    // the tail.
    Word(s.size());
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
      uint64_t w = 0;
      std::memcpy(&w, s.data() + i, 8);
      if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
      Word(w);
    }
    uint64_t tail = 0;
    // Without the cast through unsigned char, a byte from 0x80 up would be sign-extended where
    // char is signed and would set all the bits above it.
    for (size_t k = 0; i + k < s.size(); ++k)
      tail |= static_cast<uint64_t>(static_cast<unsigned char>(s[i + k])) << (8 * k);
    // Goes in even when no bytes are left over, so a text of 0, 8 or 16 bytes ends in a zero word.
    Word(tail);
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0xcbf29ce484222325ull;
};

// Marks between the parts, so that values cannot slide from one part into the next.
enum Mark : uint64_t { kObject = 1, kComponent, kChildren, kEnd, kNull, kRecord, kList, kSave };

// The names from the target's root down to it: what a handle points at, as a path would say.
void HashPath(Hasher& h, const GameObject& go) {
  // Recurses before adding its own name, so the root's name comes first. The names need no
  // separator, since each starts with its length.
  if (const Transform* parent = go.transform()->parent()) HashPath(h, *parent->gameObject());
  h.Text(go.name());
}

// Field names are ignored, so the order in which a component lists its fields is part of the hash:
// swapping two of them in VisitFields changes it. The references are writable because the
// interface is, but nothing here writes through them.
class HashingVisitor final : public FieldVisitor {
 public:
  explicit HashingVisitor(Hasher& h) : h_(h) {}
  void Field(std::string_view, bool& v) override { h_.Word(v ? 1 : 0); }
  // Goes through uint32_t so that the upper half stays zero: -1 is 0xffffffff here but all 64 bits
  // set as an int64_t. Widening a field's type therefore changes the hash of its negative values.
  void Field(std::string_view, int32_t& v) override { h_.Word(static_cast<uint32_t>(v)); }
  void Field(std::string_view, int64_t& v) override { h_.Word(static_cast<uint64_t>(v)); }
  void Field(std::string_view, float& v) override { h_.Float(v); }
  void Field(std::string_view, double& v) override { h_.Double(v); }
  void Field(std::string_view, std::string& v) override { h_.Text(v); }
  void Field(std::string_view, Vector2& v) override {
    h_.Float(v.x);
    h_.Float(v.y);
  }
  void Field(std::string_view, Vector3& v) override { Vec3(v); }
  void Field(std::string_view, Quaternion& v) override { Quat(v); }
  void Field(std::string_view, Color& v) override {
    h_.Float(v.r);
    h_.Float(v.g);
    h_.Float(v.b);
    h_.Float(v.a);
  }
  void Field(std::string_view, RefField& v) override {
    // The handle gives a plain Object, so namesGameObject has to pick the right cast. A
    // component's handle is hashed as the object that owns it, never by address, which would
    // differ from run to run.
    Object* target = v.get();
    const GameObject* go = nullptr;
    if (target)
      go = v.namesGameObject() ? static_cast<const GameObject*>(target)
                               : static_cast<const Component*>(target)->gameObject();
    if (!go) {
      h_.Word(kNull);
      return;
    }
    h_.Word(kObject);
    HashPath(h_, *go);
  }
  // Only whether there is one, as the readable dump shows it.
  void Secret(std::string_view, std::string& v) override { h_.Word(v.empty() ? 0 : 1); }
  void List(std::string_view, ListField& list) override {
    h_.Word(kList);
    // The length keeps an element from passing for the field after the list. Elements come back
    // through this same visitor, so nested lists and records are marked in the same way.
    h_.Word(list.size());
    for (size_t i = 0; i < list.size(); ++i) list.VisitElement(*this, i);
  }
  bool BeginRecord(std::string_view) override {
    h_.Word(kRecord);
    return true;
  }
  void EndRecord() override { h_.Word(kEnd); }

  void Vec3(Vector3 v) {
    h_.Float(v.x);
    h_.Float(v.y);
    h_.Float(v.z);
  }
  void Quat(Quaternion q) {
    h_.Float(q.x);
    h_.Float(q.y);
    h_.Float(q.z);
    h_.Float(q.w);
  }

 private:
  Hasher& h_;
};

// The registered name's hash, once per type and thread: the type's identity is enough to find
// it again (a type seen under two identities is only named twice).
uint64_t TypeWord(const Component& c);

// One object's own part: everything but its children.
void HashOwn(Hasher& h, HashingVisitor& fields, GameObject& go) {
  // `fields` must be built on this same `h`: the transform and the components' fields reach it
  // through the visitor, the rest directly, and the two interleave.
  h.Word(kObject);
  h.Text(go.name());
  h.Text(go.tag());
  h.Word(static_cast<uint32_t>(go.layer()));
  h.Word(go.activeFlag() ? 1 : 0);
  const Transform* t = go.transform();
  fields.Vec3(t->localPosition());
  fields.Quat(t->localRotation());
  fields.Vec3(t->localScale());
  for (const auto& owned : go.components()) {
    Component& c = *owned;
    // A component being destroyed adds no words at all, so its removal later does not change the
    // hash.
    if (c.IsDestroying()) continue;
    h.Word(kComponent);
    h.Word(TypeWord(c));
    h.Word(c.enabled() ? 1 : 0);
    c.VisitFields(fields);
  }
}

// The visitor refers to h_ of this very object. A copy would keep writing into the original's
// hasher, so use it in place.
class ParkHasher {
 public:
  void HashObject(GameObject& go) {
    HashOwn(h_, fields_, go);
    // The marks around the children keep the tree's shape in the hash. Without them, a with
    // children b and c would give the same words as a with child b that has child c.
    h_.Word(kChildren);
    for (Transform* child : go.transform()->children())
      if (!child->gameObject()->IsDestroying()) HashObject(*child->gameObject());
    h_.Word(kEnd);
  }
  Hasher& hasher() { return h_; }

 private:
  Hasher h_;
  HashingVisitor fields_{h_};
};

uint64_t TypeWord(const Component& c) {
  // The caches are per thread, so no lock is needed. They are keyed by the type_info's address,
  // which holds for the program's life; the word itself comes from the registered name, so it
  // never depends on that address.
  thread_local std::unordered_map<const std::type_info*, uint64_t> types;
  thread_local const std::type_info* last_type = nullptr;
  thread_local uint64_t last_word = 0;
  const std::type_info* type = &typeid(c);
  // Objects often hold runs of one component type, and for those this saves the map lookup.
  if (type == last_type) return last_word;
  auto it = types.find(type);
  if (it == types.end()) {
    Hasher name;
    name.Text(ComponentRegistry::NameOf(*type));
    it = types.emplace(type, name.value()).first;
  }
  last_type = type;
  return last_word = it->second;
}

// Each object, then its children, with its path from the root: "a/b/c", "#k" after a name
// that k earlier siblings have too.
void DigestObject(GameObject& go, const std::string& parent, int32_t depth, int32_t twin,
                  std::vector<ObjectDigest>* out) {
  std::string path = parent.empty() ? go.name() : parent + "/" + go.name();
  // The first of several same-named siblings keeps the bare name: three called stand become stand,
  // stand#1 and stand#2.
  if (twin > 0) path += "#" + std::to_string(twin);
  Hasher h;
  HashingVisitor fields(h);
  HashOwn(h, fields, go);
  out->push_back({path, depth, h.value()});
  // The keys are views, not copies, so no child may be renamed while this loop runs. A child being
  // destroyed is skipped before it is counted and takes no number.
  std::unordered_map<std::string_view, int32_t> names;
  for (Transform* child : go.transform()->children()) {
    GameObject& c = *child->gameObject();
    if (!c.IsDestroying()) DigestObject(c, path, depth + 1, names[c.name()]++, out);
  }
}

// Must visit and skip exactly as DigestObject does: entry i of both lists has to be the same
// object, or bare digests could not be compared with named ones.
void DigestValues(GameObject& go, std::vector<uint64_t>* out) {
  Hasher h;
  HashingVisitor fields(h);
  HashOwn(h, fields, go);
  out->push_back(h.value());
  for (Transform* child : go.transform()->children())
    if (!child->gameObject()->IsDestroying()) DigestValues(*child->gameObject(), out);
}

void HashSaved(Hasher& h, const PreferenceStore::Entry& e) {
  h.Text(e.key);
  if (const auto* i = std::get_if<int32_t>(&e.value)) {
    // The type's number keeps values of different types apart: an int 0 and a float 0 would
    // otherwise both go in as a single zero word.
    h.Word(1);
    h.Word(static_cast<uint32_t>(*i));
  } else if (const auto* f = std::get_if<float>(&e.value)) {
    h.Word(2);
    h.Float(*f);
  } else {
    h.Word(3);
    h.Text(std::get<std::string>(e.value));
  }
}

}  // namespace

uint64_t StateHash(Runtime& runtime) {
  ParkHasher park;
  for (GameObject* root : runtime.RootObjects()) park.HashObject(*root);
  Hasher& h = park.hasher();
  h.Word(kSave);
  for (const PreferenceStore::Entry& e : PreferenceStore::Current().Entries()) HashSaved(h, e);
  return h.value();
}

std::vector<ObjectDigest> ObjectDigests(Runtime& runtime) {
  std::vector<ObjectDigest> out;
  out.reserve(runtime.objectCount());
  // Roots sharing a name are numbered as siblings are, and the path of each carries on into its
  // descendants.
  std::unordered_map<std::string_view, int32_t> names;
  for (GameObject* root : runtime.RootObjects())
    DigestObject(*root, "", 0, names[root->name()]++, &out);
  return out;
}

std::vector<uint64_t> ObjectDigestValues(Runtime& runtime) {
  std::vector<uint64_t> out;
  out.reserve(runtime.objectCount());
  for (GameObject* root : runtime.RootObjects()) DigestValues(*root, &out);
  return out;
}

std::vector<ObjectDigest> SaveDigests() {
  std::vector<ObjectDigest> out;
  for (const PreferenceStore::Entry& e : PreferenceStore::Current().Entries()) {
    Hasher h;
    HashSaved(h, e);
    out.push_back({e.key, 0, h.value()});
  }
  return out;
}

std::string HashText(uint64_t hash) {
  // Sixteen digits and the terminating zero. Leading zeros are kept, so 1 reads 0000000000000001
  // and every hash has the same width.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
  return buf;
}

}  // namespace fg
