#pragma once
// Weak handles to scene objects and components.
//
// Every Object takes a slot in one process-wide table; the slot's generation rises each time
// the object in it is destroyed, so a Ref made before reads as null afterwards. Slot 0 is
// never used, so a default Ref is null. Generations are 64-bit: slots are reused thousands of
// times a minute (money pieces) and must never wrap.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace fg {

class Object;

// Reached through `->` or `*` on a handle whose object is gone (or was never set): a fault in
// the caller, reported with the handle's type before the process stops, instead of a read
// through a null pointer somewhere later.
[[noreturn]] void DeadRefAccess(const std::type_info& type);

class ObjectRegistry {
 public:
  struct Slot {
    Object* object = nullptr;
    uint64_t generation = 1;
  };
  static uint32_t Acquire(Object* object);
  static void Release(uint32_t index);
  static bool IsAlive(uint32_t index, uint64_t generation) {
    return index != 0 && data_[index].generation == generation;
  }
  static uint64_t GenerationOf(uint32_t index) { return data_[index].generation; }
  static size_t LiveCount();

 private:
  static std::vector<Slot>& slots();
  // The table's storage, kept beside it so a lookup needs no guarded static. Any index other
  // than 0 was handed out by Acquire, which sets it first.
  static inline Slot* data_ = nullptr;
};

// Base of everything that lives in a scene and can be referred to weakly.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t slot() const { return slot_; }
  uint64_t generation() const { return ObjectRegistry::GenerationOf(slot_); }

 private:
  uint32_t slot_;
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {  // NOLINT: implicit by design, a raw pointer becomes a handle
    if (object) {
      ptr_ = object;
      index_ = object->slot();
      generation_ = object->generation();
    }
  }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  // The object, or null once it was destroyed.
  T* get() const { return ObjectRegistry::IsAlive(index_, generation_) ? ptr_ : nullptr; }
  // Checked: a dead or null handle stops the process naming its type (see DeadRefAccess).
  // Callers that may hold a dead handle test it first (`if (ref)`, `get()`).
  T* operator->() const { return checked(); }
  T& operator*() const { return *checked(); }
  explicit operator bool() const { return get() != nullptr; }

  // A handle of a derived type when the object is one, else null.
  template <typename U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

  void Reset() { *this = Ref(); }

  // Two handles are equal when they name the same live object, or are both null.
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  T* checked() const {
    T* object = get();
    if (object == nullptr) [[unlikely]] DeadRefAccess(typeid(T));
    return object;
  }

  T* ptr_ = nullptr;
  uint32_t index_ = 0;
  uint64_t generation_ = 0;
};

}  // namespace fg
