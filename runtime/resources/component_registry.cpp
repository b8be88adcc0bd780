/*
 * Keeps component types in two tables, one by name and one by C++ type. Register fills both, and
 * the lookups answer from them, giving null for an unknown type. Registrations run during static
 * initialisation, so the tables are built by the first call that needs them.
 */
#include "runtime/resources/component_registry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <unordered_map>

namespace fg {
namespace {
struct Tables {
  std::map<std::string, ComponentType, std::less<>> by_name;
  std::unordered_map<std::type_index, const ComponentType*> by_type;
};
Tables& tables() {
  static Tables t;
  return t;
}
}  // namespace

void ComponentRegistry::Register(ComponentType type) {
  auto& t = tables();
  if (t.by_name.count(type.name)) {
    std::fprintf(stderr, "component type '%s' registered twice\n", type.name.c_str());
    std::abort();
  }
  const std::type_index index = type.type;
  auto [it, _] = t.by_name.emplace(type.name, std::move(type));
  // Map nodes stay where they are as more types are added, so this pointer stays valid. A C++ type
  // registered under two names is found by type as the later one.
  t.by_type[index] = &it->second;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  auto& t = tables();
  auto it = t.by_name.find(name);
  return it == t.by_name.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
  auto& t = tables();
  auto it = t.by_type.find(type);
  return it == t.by_type.end() ? nullptr : it->second;
}

std::string ComponentRegistry::NameOf(const std::type_info& type) {
  if (const ComponentType* registered = Find(std::type_index(type))) return registered->name;
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  // The demangled name is a malloc'd buffer, or null on failure; free accepts both.
  std::free(demangled);
  return name;
}

std::vector<const ComponentType*> ComponentRegistry::All() {
  std::vector<const ComponentType*> out;
  for (auto& [name, type] : tables().by_name) out.push_back(&type);
  return out;
}

}  // namespace fg
