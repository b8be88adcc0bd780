#pragma once
// Requests to the game server. Each kind is a class whose constructor sets its head code and
// content; ToBytes() frames it:
//
//   Flag 1 (1) | Len (4) | headCode (4) | [content length (2, signed) | content (UTF-8)]
//
// Len counts the bytes after itself: 4 with an empty content, else content length + 6.
#include <cstdint>
#include <string>
#include <vector>

namespace fg {

class ClientRequest {
 public:
  // The longest content the signed 16-bit length field can carry.
  static constexpr int32_t kMaxContentLength = 32767;

  virtual ~ClientRequest() = default;

  int32_t Len = 0;
  int32_t headCode = 0;
  int16_t messageContentLength = 0;
  std::string messageContent;
  int32_t totelLenght = 0;  // the frame's size, set by ToBytes

  // The frame; also stores Len, messageContentLength and totelLenght. Throws std::length_error
  // for a content beyond kMaxContentLength bytes (its length would not fit the frame).
  std::vector<uint8_t> ToBytes();
  virtual void setData() {}

 protected:
  ClientRequest(int32_t code, std::string content = {})
      : headCode(code), messageContent(std::move(content)) {}

  void WriterInt(int32_t value);
  void WriteShort(int16_t value);
  void WriterString(const std::string& value);

 private:
  uint8_t Flag = 1;
  std::vector<uint8_t> out_;
};

// The heartbeat: 01 00 00 00 04 00 00 00 30.
class HeadRequest : public ClientRequest {
 public:
  HeadRequest();
};
class LoginRequest : public ClientRequest {
 public:
  explicit LoginRequest(std::string data);
  LoginRequest();
};
class JoinRoomRequest : public ClientRequest {
 public:
  explicit JoinRoomRequest(std::string sendMsg);
};
class CreateRoomRequest : public ClientRequest {
 public:
  explicit CreateRoomRequest(std::string sendMsg);
};
class OutRoomRequest : public ClientRequest {
 public:
  explicit OutRoomRequest(std::string sendMsg);
};
class DissoliveRoomRequest : public ClientRequest {
 public:
  explicit DissoliveRoomRequest(std::string msg);
};
class CurrentStatusRequest : public ClientRequest {
 public:
  CurrentStatusRequest();
};
class ZhanjiRequest : public ClientRequest {
 public:
  explicit ZhanjiRequest(std::string Msg);
};
class GameBackPlayRequest : public ClientRequest {
 public:
  explicit GameBackPlayRequest(std::string id);
};
class HupaiRequest : public ClientRequest {
 public:
  explicit HupaiRequest(std::string sendMsg);
};
class GaveUpRequest : public ClientRequest {
 public:
  GaveUpRequest();
};
class GetContactInfoRequest : public ClientRequest {
 public:
  GetContactInfoRequest();
};
class GameReadyRequest : public ClientRequest {
 public:
  GameReadyRequest();
};
class GetGiftRequest : public ClientRequest {
 public:
  explicit GetGiftRequest(std::string msg);
};
// Content "codeIndex|uuid", both in decimal.
class MessageBoxRequest : public ClientRequest {
 public:
  MessageBoxRequest(int32_t codeIndex, int32_t uuid);
};
// The card requests carry code 0 and no content; their arguments are not sent.
class GangCardRequest : public ClientRequest {
 public:
  GangCardRequest(int32_t cardPoint, int32_t gangType);
};
class PengCardRequest : public ClientRequest {
 public:
  PengCardRequest();
};
class PutOutCardRequest : public ClientRequest {
 public:
  PutOutCardRequest();
};

}  // namespace fg
