#pragma once
// Requests to the voice-chat server. ToBytes() frames them:
//
//   Flag 1 (1) | Len (4) | headCode (4) | [n (4) | n user ids (4 each)] | [myUUid (4)]
//   | [sound length (4) | sound bytes]
//
// Len = 4, plus 4 + 4n when n > 0, plus 4 + sound length when a sound is present, plus 4 when
// myUUid is not 0. A present but empty sound writes its length 0, so the frame is as long as
// Len says.
#include <cstdint>
#include <optional>
#include <vector>

namespace fg {

class ChatRequest {
 public:
  virtual ~ChatRequest() = default;

  int32_t Len = 0;
  int32_t headCode = 0;
  std::optional<std::vector<uint8_t>> ChatSound;
  int32_t totelLenght = 0;
  std::vector<int32_t> userList;
  int32_t myUUid = 0;

  std::vector<uint8_t> ToBytes();

 protected:
  explicit ChatRequest(int32_t code) : headCode(code) {}

  void WriterInt(int32_t value);
  void WriteShort(int16_t value);

 private:
  uint8_t Flag = 1;
  std::vector<uint8_t> out_;
};

class LoginChatRequest : public ChatRequest {
 public:
  explicit LoginChatRequest(int32_t userId);
};

class MicInputRequest : public ChatRequest {
 public:
  MicInputRequest(std::vector<int32_t> _userList, std::vector<uint8_t> sound);
};

}  // namespace fg
