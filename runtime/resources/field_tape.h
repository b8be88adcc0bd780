#pragma once
// A component's field values in visiting order. Recorded from one component (or from a template
// file) and written into a fresh component of the same type: this is how instances and clones
// get their values. Lists are recorded as their length followed by their elements.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "runtime/resources/fields.h"

namespace fg {

// A handle field's target, as recorded.
struct TapeRef {
  enum class Kind : int32_t {
    Null = 0,
    Live = 1,       // `live`, an object that existed when the tape was recorded
    Object = 2,     // the scene object of template node `index`
    Component = 3,  // template component `index` (numbered across the whole template)
    Transform = 4,  // the transform of template node `index`
  };
  Kind kind = Kind::Null;
  int32_t index = -1;
  Object* live = nullptr;
};

struct TapeList {
  uint32_t size = 0;
};

using TapeValue = std::variant<bool, int32_t, int64_t, float, double, std::string, Vector2, Vector3,
                               Quaternion, Color, TapeRef, TapeList>;
using FieldTape = std::vector<TapeValue>;

// Maps a recorded handle to the object it names in the copy being written.
class TapeRefResolver {
 public:
  virtual ~TapeRefResolver() = default;
  virtual Object* Resolve(const TapeRef& ref) = 0;
};

// Records every field of `component`; handles become Live entries.
FieldTape RecordFields(Component& component);

// Writes `tape` into `component`. False when the tape does not match the component's fields
// (recorded from another type); the fields written until then keep their new values.
bool WriteFields(Component& component, const FieldTape& tape, TapeRefResolver& resolver);

}  // namespace fg
