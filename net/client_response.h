#pragma once
// A response as the clients hand it on: the game server's text, or the voice-chat payload.
#include <cstdint>
#include <string>
#include <vector>

namespace fg {

class ClientResponse {
 public:
  int32_t status = 0;
  std::string message;
  int32_t headCode = 0;
  std::vector<uint8_t> bytes;  // voice-chat payload
};

}  // namespace fg
