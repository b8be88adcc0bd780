#pragma once
// The read state of one connection: the buffer each read fills.
#include <cstdint>
#include <string>
#include <vector>

namespace fg {

class StateObject {
 public:
  static constexpr int32_t BufferSize = 2097152;  // 2 MiB per read

  int32_t totalBytesRead = 0;  // by the last read
  std::string readType;
  std::vector<uint8_t> buffer = std::vector<uint8_t>(BufferSize);
};

}  // namespace fg
