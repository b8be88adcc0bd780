/*
 * Serializes voice-chat requests into byte frames. The subclasses fill in the head code, user ids
 * and sound, and ToBytes computes the length from those fields before writing them in the same
 * call.
 */
#include "net/chat_request.h"

#include "net/apis.h"
#include "net/frame_reader.h"

namespace fg {

std::vector<uint8_t> ChatRequest::ToBytes() {
  const auto n = static_cast<int32_t>(userList.size());
  // These conditions must match the writes below. One user id alone gives Len 4 + 4 + 4 = 12 and a
  // frame of 17 bytes, as Len leaves out the flag and itself.
  Len = 4;
  if (n > 0) Len += 4 + 4 * n;
  if (ChatSound) Len += 4 + static_cast<int32_t>(ChatSound->size());
  if (myUUid != 0) Len += 4;
  out_.clear();
  out_.reserve(static_cast<size_t>(Len) + 5);
  out_.push_back(Flag);
  WriterInt(Len);
  WriterInt(headCode);
  if (n > 0) {
    WriterInt(n);
    for (int32_t id : userList) WriterInt(id);
  }
  if (myUUid != 0) WriterInt(myUUid);
  if (ChatSound) {
    WriterInt(static_cast<int32_t>(ChatSound->size()));
    out_.insert(out_.end(), ChatSound->begin(), ChatSound->end());
  }
  totelLenght = static_cast<int32_t>(out_.size());
  return std::move(out_);
}

void ChatRequest::WriterInt(int32_t value) { AppendBigEndianInt(out_, value); }
void ChatRequest::WriteShort(int16_t value) { AppendBigEndianShort(out_, value); }

LoginChatRequest::LoginChatRequest(int32_t userId) : ChatRequest(APIS::LoginChat_Request) {
  userList.push_back(userId);
}

MicInputRequest::MicInputRequest(std::vector<int32_t> _userList, std::vector<uint8_t> sound)
    : ChatRequest(APIS::MicInput_Request) {
  userList = std::move(_userList);
  ChatSound = std::move(sound);
}

}  // namespace fg
