#pragma once
// Component types by name: each type's name and factory, registered once by an explicit call
// (RegisterRuntimeComponents for the runtime's own, RegisterComponents for the whole game), so
// nothing depends on a static initialiser surviving the link. Fields come from VisitFields.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "runtime/scene/component.h"

namespace fg {

struct ComponentType {
  std::string name;
  std::type_index type;
  std::function<std::unique_ptr<Component>()> create;
};

class ComponentRegistry {
 public:
  template <typename T>
  static bool Add(std::string name) {
    Register({std::move(name), std::type_index(typeid(T)), [] { return Component::Make<T>(); }});
    return true;
  }
  // A second registration of the same name is a programming error and aborts with a message.
  static void Register(ComponentType type);
  static const ComponentType* Find(std::string_view name);
  static const ComponentType* Find(std::type_index type);
  static const ComponentType* Of(const Component& c) { return Find(std::type_index(typeid(c))); }
  // The registered name of a type, or its C++ name when it is not registered (for messages).
  static std::string NameOf(const std::type_info& type);
  // All types, sorted by name.
  static std::vector<const ComponentType*> All();
};

}  // namespace fg
