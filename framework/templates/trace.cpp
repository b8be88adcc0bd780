/*
 * Writes channel-tagged lines to the runtime log. A message passes only if its channel is in one
 * fixed list; it is then prefixed with the channel's name and sent at info level.
 */
#include "framework/templates/trace.h"

#include <algorithm>

#include "runtime/core/log.h"

namespace fg {

// Lists every enumerator at present, so no named channel is filtered out. Removing an entry
// silences that channel, and a new enumerator stays silent until it is added here.
const std::vector<Trace::CHANNEL> Trace::ACTIVE_CHANNEL = {
    CHANNEL::NORMAL,      CHANNEL::FIGHTING,           CHANNEL::HTTP, CHANNEL::UI, CHANNEL::IO,
    CHANNEL::INTEGRATION, CHANNEL::DYNAMIC_DATACONFIG,
};

std::string ToString(Trace::CHANNEL channel) {
  switch (channel) {
    case Trace::CHANNEL::NORMAL:
      return "NORMAL";
    case Trace::CHANNEL::FIGHTING:
      return "FIGHTING";
    case Trace::CHANNEL::HTTP:
      return "HTTP";
    case Trace::CHANNEL::UI:
      return "UI";
    case Trace::CHANNEL::IO:
      return "IO";
    case Trace::CHANNEL::INTEGRATION:
      return "INTEGRATION";
    case Trace::CHANNEL::DYNAMIC_DATACONFIG:
      return "DYNAMIC_DATACONFIG";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer: 9 gives
  // "9".
  return std::to_string(static_cast<int32_t>(channel));
}

void Trace::trace(std::string_view msg, CHANNEL channel) {
  // The test comes before the line is built, so a silent channel costs only this search.
  if (std::find(ACTIVE_CHANNEL.begin(), ACTIVE_CHANNEL.end(), channel) == ACTIVE_CHANNEL.end())
    return;
  // Appended piece by piece: `"[" + std::string&&` trips a false -Wrestrict in GCC 12 -O3.
  std::string line = "[";
  line += ToString(channel);
  line += "]\t";
  line += msg;
  Log::Info(line);
}

}  // namespace fg
