#pragma once
// Callback shapes of the event bus and the delayed-call queues. Every one may be empty; an
// empty callback is skipped wherever it would be called.
//
// The four one-parameter shapes are distinct types so that records can tell, say, a float
// listener from a bound float call with the same signature; pass a lambda through the type's
// name when an overload would otherwise be ambiguous: IntParAction([](int32_t n) { ... }).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fg {

class Object;
class GameObject;

struct FloatParAction : std::function<void(float)> {
  using std::function<void(float)>::function;
};
struct IntParAction : std::function<void(int32_t)> {
  using std::function<void(int32_t)>::function;
};
struct StringParAction : std::function<void(const std::string&)> {
  using std::function<void(const std::string&)>::function;
};
struct ObjectParAction : std::function<void(GameObject*)> {
  using std::function<void(GameObject*)>::function;
};

// A call of a stored value (bound when the record is made).
using StringValueAction = std::function<void(const std::string&)>;
using IntValueAction = std::function<void(int32_t)>;
using FloatValueAction = std::function<void(float)>;

// Called with the sender's object (may be null) and a list of parameters.
using StringListAction = std::function<void(Object*, const std::vector<std::string>&)>;
using IntListAction = std::function<void(Object*, const std::vector<int32_t>&)>;
using FloatListAction = std::function<void(Object*, const std::vector<float>&)>;

}  // namespace fg
