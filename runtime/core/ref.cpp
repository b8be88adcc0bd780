/*
 * Hands out and recycles the table slots behind weak handles. An Object takes a slot when
 * constructed and gives it back when destroyed, with the generation raised so that older handles
 * read as null. Freed indexes wait in a list for reuse, and a checked access through a dead handle
 * ends the process here.
 */
#include "runtime/core/ref.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fg {
namespace {
std::vector<uint32_t>& FreeList() {
  static std::vector<uint32_t> free_list;
  return free_list;
}
size_t g_live = 0;
}  // namespace

std::vector<ObjectRegistry::Slot>& ObjectRegistry::slots() {
  // Index 0 stands for null and is never handed out.
  static std::vector<Slot> table(1);
  return table;
}

uint32_t ObjectRegistry::Acquire(Object* object) {
  auto& table = slots();
  auto& free_list = FreeList();
  ++g_live;
  if (!free_list.empty()) {
    uint32_t index = free_list.back();
    free_list.pop_back();
    table[index].object = object;
    return index;
  }
  table.push_back({object, 1});
  // push_back may move the storage, so the cached pointer is refreshed; reusing a freed slot never
  // moves it.
  data_ = table.data();
  return static_cast<uint32_t>(table.size() - 1);
}

void ObjectRegistry::Release(uint32_t index) {
  auto& slot = slots()[index];
  slot.object = nullptr;
  // Without this, a handle to the destroyed object would match the slot's next occupant.
  ++slot.generation;
  FreeList().push_back(index);
  --g_live;
}

size_t ObjectRegistry::LiveCount() { return g_live; }

void DeadRefAccess(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  std::fprintf(stderr, "fatal: a Ref<%s> was used after its object was destroyed (or was never set)\n",
               status == 0 && readable ? readable.get() : type.name());
  std::fflush(stderr);
  std::abort();
}

Object::Object() : slot_(ObjectRegistry::Acquire(this)) {}
Object::~Object() { ObjectRegistry::Release(slot_); }

}  // namespace fg
