#pragma once
// Log lines filtered by channel.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fg {

class Trace {
 public:
  enum class CHANNEL : int32_t {
    NORMAL = 0,
    FIGHTING = 1,
    HTTP = 2,
    UI = 3,
    IO = 4,
    INTEGRATION = 5,
    DYNAMIC_DATACONFIG = 6,
  };

  // Writes "[" + channel name + "]\t" + msg to the runtime log when the channel is active.
  static void trace(std::string_view msg, CHANNEL channel);

 private:
  static const std::vector<CHANNEL> ACTIVE_CHANNEL;
};

std::string ToString(Trace::CHANNEL channel);

}  // namespace fg
