#include "persistence/json_helper.h"

#include <cctype>
#include <charconv>

namespace fg {
namespace {

std::string_view TrimSign(std::string_view s, bool* negative) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  *negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    *negative = s.front() == '-';
    s.remove_prefix(1);
  }
  return s;
}

template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
  bool negative;
  const std::string_view digits = TrimSign(text, &negative);
  if (digits.empty() || !std::isdigit(static_cast<unsigned char>(digits.front())))
    return std::nullopt;
  // Parsed with its sign, so that the most negative value fits.
  std::string with_sign = negative ? "-" : "";
  with_sign += digits;
  const char* end = with_sign.data() + with_sign.size();
  T value{};
  auto [ptr, ec] = std::from_chars(with_sign.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::string JsonHelper::NodeText(const nlohmann::json& node) {
  if (node.is_string()) return node.get<std::string>();
  if (node.is_number() || node.is_boolean()) return node.dump();
  return "";
}

std::optional<int32_t> JsonHelper::ParseInt(std::string_view text) {
  return ParseWhole<int32_t>(text);
}

std::optional<int64_t> JsonHelper::ParseLong(std::string_view text) {
  return ParseWhole<int64_t>(text);
}

std::optional<float> JsonHelper::ParseFloat(std::string_view text) {
  bool negative;
  std::string_view s = TrimSign(text, &negative);
  if (s.empty() || s.front() == '+' || s.front() == '-') return std::nullopt;
  float value = 0.0f;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return negative ? -value : value;
}

int32_t JsonHelper::IntParse(const nlohmann::json& node) {
  return ParseInt(NodeText(node)).value_or(0);
}

float JsonHelper::FloatParse(const nlohmann::json& node) {
  return ParseFloat(NodeText(node)).value_or(0.0f);
}

int64_t JsonHelper::LongParse(const nlohmann::json& node) {
  return ParseLong(NodeText(node)).value_or(0);
}

bool JsonHelper::IsJson(std::string_view json) { return nlohmann::json::accept(json); }

}  // namespace fg
