// A message from a browser page: read into one of the messages the server knows, or refused
// with a reason.
#include "server/page_message.h"

#include <cmath>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"

FG_FUZZ_TARGET(page_message) {
  const std::string text = fg::fuzz::Text(data, size);
  const auto message = fg::ParsePageMessage(text);
  if (!message) {
    const std::string error = message.error().ToString();
    FG_FUZZ_CHECK(!error.empty());
    for (char c : error) FG_FUZZ_CHECK(c >= 0x20 && c < 0x7f);
    return;
  }
  FG_FUZZ_CHECK(text.size() <= fg::PageMessage::kMaxBytes);
  if (message->type == fg::PageMessage::Type::pointer) {
    FG_FUZZ_CHECK(std::isfinite(message->at.x) && std::isfinite(message->at.y));
    FG_FUZZ_CHECK(message->at.x >= 0.0f && message->at.x <= 1080.0f);
    FG_FUZZ_CHECK(message->at.y >= 0.0f && message->at.y <= 1920.0f);
  }
  if (message->type == fg::PageMessage::Type::tap)
    FG_FUZZ_CHECK(!message->button.empty() &&
                  message->button.size() <= fg::PageMessage::kMaxButtonId);
}
