#pragma once
#include <string>
#include <string_view>

namespace fg {

// Text file bytes as UTF-8, decoded by their byte-order mark (UTF-8, UTF-16 or UTF-32, either
// byte order; UTF-8 when there is none), without the mark.
std::string DecodeText(std::string_view bytes);

}  // namespace fg
