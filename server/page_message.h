#pragma once
// The messages a page sends the server (web/PROTOCOL.md), read strictly: one JSON object of
// at most kMaxBytes with exactly the fields its type names, numbers finite and in range. Any
// other text is refused with the reason, and the connection that sent it is closed.
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/core/vector2.h"
#include "runtime/resources/load_result.h"

namespace fg {

struct PageMessage {
  static constexpr size_t kMaxBytes = 1024;
  static constexpr size_t kMaxButtonId = 64;

  enum class Type { pointer, tap, mute, takeOver };
  enum class Phase { down, move, up };

  Type type = Type::pointer;
  Phase phase = Phase::move;  // pointer
  Vector2 at;                 // pointer: screen pixels from the lower-left corner
  std::string button;         // tap
  bool on = false;            // mute
};

// The message in `text`, or the reason it is refused ("pointer: x out of range 0..1080").
Result<PageMessage> ParsePageMessage(std::string_view text);

}  // namespace fg
