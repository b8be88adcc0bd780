#pragma once
// Loading reports what went wrong as a value: the file, the place in it, and what is wrong.
#include <string>
#include <utility>
#include <variant>

namespace fg {

struct LoadError {
  std::string file;   // relative to the content root, e.g. "Prefab/NPC_AI.json"
  std::string field;  // where in the file, e.g. "NPC_AI/Body:NpcAI.cool.mMax"; empty: the file
  std::string message;

  // "file: field: message", or "file: message" when no field is named; the parts left empty
  // are left out.
  std::string ToString() const;
};

template <typename T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}          // NOLINT: implicit, as a returned value
  Result(LoadError error) : state_(std::move(error)) {}  // NOLINT

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Only when ok().
  T& value() { return std::get<0>(state_); }
  const T& value() const { return std::get<0>(state_); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  // Only when not ok().
  const LoadError& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, LoadError> state_;
};

// A step that gives nothing back but may fail: `return {};` when it worked.
template <>
class Result<void> {
 public:
  Result() = default;
  Result(LoadError error) : error_(std::move(error)), failed_(true) {}  // NOLINT

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  // Only when not ok().
  const LoadError& error() const { return error_; }

 private:
  LoadError error_;
  bool failed_ = false;
};

}  // namespace fg
