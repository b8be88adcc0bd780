#pragma once
// One description of a component's fields serves loading, cloning and dumping.
//
// A component lists its fields once, in VisitFields:
//
//   void VisitFields(FieldVisitor& v) override {
//     FG_FIELD(v, moveSpeed);
//     FG_FIELD(v, target);      // Ref<GameObject> or Ref<SomeComponent>
//     FG_FIELD(v, cool);        // a record with its own VisitFields
//   }
//
// A visitor reads or writes each field in turn: a loader from a template file, a dumper into
// readable text, a cloner from the original's values.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "runtime/core/color.h"
#include "runtime/core/quaternion.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"
#include "runtime/core/vector3.h"

namespace fg {

class FieldVisitor;
class GameObject;
class Component;

// A handle field seen without its static type.
class RefField {
 public:
  virtual ~RefField() = default;
  virtual Object* get() const = 0;
  // Points the handle at `target` (null clears it); false when the target is of another kind.
  virtual bool set(Object* target) = 0;
  // True for Ref<GameObject>; otherwise the handle names a component type.
  virtual bool namesGameObject() const = 0;
  virtual const std::type_info& targetType() const = 0;
};

// A list field seen without its element type.
class ListField {
 public:
  virtual ~ListField() = default;
  virtual size_t size() const = 0;
  virtual void resize(size_t n) = 0;
  // Visits element i under the empty name.
  virtual void VisitElement(FieldVisitor& v, size_t i) = 0;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Field(std::string_view name, bool& value) = 0;
  virtual void Field(std::string_view name, int32_t& value) = 0;
  virtual void Field(std::string_view name, int64_t& value) = 0;
  virtual void Field(std::string_view name, float& value) = 0;
  virtual void Field(std::string_view name, double& value) = 0;
  virtual void Field(std::string_view name, std::string& value) = 0;
  virtual void Field(std::string_view name, Vector2& value) = 0;
  virtual void Field(std::string_view name, Vector3& value) = 0;
  virtual void Field(std::string_view name, Quaternion& value) = 0;
  virtual void Field(std::string_view name, Color& value) = 0;
  virtual void Field(std::string_view name, RefField& value) = 0;
  virtual void List(std::string_view name, ListField& value) = 0;
  // A text that must never be shown (a cipher key): loaded and copied like any string, masked
  // in dumps.
  virtual void Secret(std::string_view name, std::string& value) { Field(name, value); }
  // A nested record: the fields visited until EndRecord belong to it. False skips the record
  // (EndRecord is then not called).
  virtual bool BeginRecord(std::string_view name) = 0;
  virtual void EndRecord() = 0;
};

template <typename T>
concept HasFields = requires(T& t, FieldVisitor& v) {
  t.VisitFields(v);
};

template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Element = T;
};

template <typename T>
class RefFieldOf final : public RefField {
 public:
  explicit RefFieldOf(Ref<T>& ref) : ref_(ref) {}
  Object* get() const override { return ref_.get(); }
  bool set(Object* target) override {
    if (!target) {
      ref_.Reset();
      return true;
    }
    T* typed = dynamic_cast<T*>(target);
    if (!typed) return false;
    ref_ = Ref<T>(typed);
    return true;
  }
  bool namesGameObject() const override { return std::is_same_v<T, GameObject>; }
  const std::type_info& targetType() const override { return typeid(T); }

 private:
  Ref<T>& ref_;
};

template <typename T>
void Visit(FieldVisitor& v, std::string_view name, T& value);

template <typename T>
class VectorField final : public ListField {
 public:
  explicit VectorField(std::vector<T>& list) : list_(list) {}
  size_t size() const override { return list_.size(); }
  void resize(size_t n) override { list_.resize(n); }
  void VisitElement(FieldVisitor& v, size_t i) override {
    if constexpr (std::is_same_v<T, bool>) {
      bool b = list_[i];
      Visit(v, std::string_view(), b);
      list_[i] = b;
    } else {
      Visit(v, std::string_view(), list_[i]);
    }
  }

 private:
  std::vector<T>& list_;
};

// Visits one field of any supported kind: the value types above, enumerations (as their
// number), Ref<T>, records with VisitFields, and vectors of any of these.
template <typename T>
void Visit(FieldVisitor& v, std::string_view name, T& value) {
  if constexpr (std::is_enum_v<T>) {
    auto n = static_cast<int32_t>(value);
    v.Field(name, n);
    value = static_cast<T>(n);
  } else if constexpr (IsRef<T>::value) {
    RefFieldOf<typename IsRef<T>::Target> field(value);
    v.Field(name, field);
  } else if constexpr (IsVector<T>::value) {
    VectorField<typename IsVector<T>::Element> field(value);
    v.List(name, field);
  } else if constexpr (HasFields<T>) {
    if (v.BeginRecord(name)) {
      value.VisitFields(v);
      v.EndRecord();
    }
  } else {
    v.Field(name, value);
  }
}

// Visits a property held behind a setter, through a copy: a loader's or cloner's value goes
// through `set`, which runs only when the visitor changed the value, so a reader (a dump, the
// state hash) leaves the object as it was. Plain values compare bit for bit (a NaN read back is
// no change, -0 written over 0 is one); others with ==.
template <typename T, typename Set>
void VisitProperty(FieldVisitor& v, std::string_view name, T value, Set&& set) {
  const T held = value;
  Visit(v, name, value);
  bool changed;
  if constexpr (std::is_trivially_copyable_v<T>)
    changed = std::memcmp(&held, &value, sizeof(T)) != 0;
  else
    changed = !(held == value);
  if (changed) set(std::move(value));
}

}  // namespace fg

// Lists a member under its own name.
#define FG_FIELD(visitor, member) ::fg::Visit((visitor), #member, member)
// Lists a string member that dumps must not show.
#define FG_SECRET_FIELD(visitor, member) (visitor).Secret(#member, member)
