/*
 * Frames the game client's requests as a flag, a length, a head code and optional text. The
 * subclasses differ only in the head code and content they pass to ClientRequest, which does the
 * framing in ToBytes. Each call builds the frame anew from the current fields.
 */
#include "net/client_request.h"

#include <stdexcept>

#include "net/apis.h"
#include "net/frame_reader.h"

namespace fg {

std::vector<uint8_t> ClientRequest::ToBytes() {
  const size_t size = messageContent.size();
  // Tested before the size is narrowed to int16_t and before any field changes, so a refused
  // request keeps its earlier lengths.
  if (size > static_cast<size_t>(kMaxContentLength))
    throw std::length_error("request content of " + std::to_string(size) +
                            " bytes is beyond the limit of " + std::to_string(kMaxContentLength));
  messageContentLength = static_cast<int16_t>(size);
  // Empty content leaves out the two-byte length field as well, giving Len 4 and a 9-byte frame.
  // The 6 bytes of "gaveup" give Len 12, for code, length field and text, and a 17-byte frame.
  Len = size == 0 ? 4 : static_cast<int32_t>(size) + 6;
  out_.clear();
  out_.reserve(static_cast<size_t>(Len) + 5);
  out_.push_back(Flag);
  WriterInt(Len);
  WriterInt(headCode);
  if (size != 0) {
    WriteShort(messageContentLength);
    WriterString(messageContent);
  }
  totelLenght = static_cast<int32_t>(out_.size());
  // Hands the buffer over without a copy; the clear above makes out_ ready for use again on the
  // next call.
  return std::move(out_);
}

void ClientRequest::WriterInt(int32_t value) { AppendBigEndianInt(out_, value); }
void ClientRequest::WriteShort(int16_t value) { AppendBigEndianShort(out_, value); }
// Appends the raw bytes with no terminator, so the reader depends on the length written just
// before.
void ClientRequest::WriterString(const std::string& value) {
  out_.insert(out_.end(), value.begin(), value.end());
}

// No content, so the frame ends right after the head code.
HeadRequest::HeadRequest() : ClientRequest(APIS::head) {}
LoginRequest::LoginRequest(std::string data)
    : ClientRequest(APIS::LOGIN_REQUEST, std::move(data)) {}
LoginRequest::LoginRequest() : ClientRequest(0) {}
JoinRoomRequest::JoinRoomRequest(std::string sendMsg)
    : ClientRequest(APIS::JOIN_ROOM_REQUEST, std::move(sendMsg)) {}
CreateRoomRequest::CreateRoomRequest(std::string sendMsg)
    : ClientRequest(APIS::CREATEROOM_REQUEST, std::move(sendMsg)) {}
OutRoomRequest::OutRoomRequest(std::string sendMsg)
    : ClientRequest(APIS::OUT_ROOM_REQUEST, std::move(sendMsg)) {}
DissoliveRoomRequest::DissoliveRoomRequest(std::string msg)
    : ClientRequest(APIS::DISSOLIVE_ROOM_REQUEST, std::move(msg)) {}
// The fixed text makes this a frame with content: Len is 8, and 13 bytes go out.
CurrentStatusRequest::CurrentStatusRequest() : ClientRequest(APIS::REQUEST_CURRENT_DATA, "dd") {}
ZhanjiRequest::ZhanjiRequest(std::string Msg)
    : ClientRequest(APIS::ZHANJI_REPOTER_REQUEST, std::move(Msg)) {}
GameBackPlayRequest::GameBackPlayRequest(std::string id)
    : ClientRequest(APIS::GAME_BACK_PLAY_REQUEST, std::move(id)) {}
HupaiRequest::HupaiRequest(std::string sendMsg)
    : ClientRequest(APIS::HUPAI_REQUEST, std::move(sendMsg)) {}
GaveUpRequest::GaveUpRequest() : ClientRequest(APIS::GAVEUP_REQUEST, "gaveup") {}
GetContactInfoRequest::GetContactInfoRequest() : ClientRequest(APIS::CONTACT_INFO_REQUEST) {}
GameReadyRequest::GameReadyRequest() : ClientRequest(APIS::PrepareGame_MSG_REQUEST, "ss") {}
GetGiftRequest::GetGiftRequest(std::string msg) : ClientRequest(APIS::GET_PRIZE, std::move(msg)) {}
// Both numbers travel as decimal text in one string: codeIndex 3 and uuid 120 become "3|120".
MessageBoxRequest::MessageBoxRequest(int32_t codeIndex, int32_t uuid)
    : ClientRequest(APIS::MessageBox_Request,
                    std::to_string(codeIndex) + "|" + std::to_string(uuid)) {}
GangCardRequest::GangCardRequest(int32_t, int32_t) : ClientRequest(0) {}
PengCardRequest::PengCardRequest() : ClientRequest(0) {}
PutOutCardRequest::PutOutCardRequest() : ClientRequest(0) {}

}  // namespace fg
