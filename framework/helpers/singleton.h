#pragma once
// Base of components of which one lives at a time. The first one created becomes the instance;
// a later one destroys its whole object at the end of the frame. A subclass that overrides
// Awake or OnDestroy calls these first.
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

template <typename T>
class Singleton : public Component {
 public:
  // The instance, or null.
  static T* Ins() { return _instance.get(); }

  void Awake() override {
    if (_instance) {
      Destroy(gameObject());
      return;
    }
    _instance = static_cast<T*>(this);
  }
  void OnDestroy() override {
    if (_instance.get() == this) _instance.Reset();
  }

 protected:
  Singleton() = default;

 private:
  static inline Ref<T> _instance;
};

}  // namespace fg
