// The text and number parsers: a text file's bytes decoded by its byte-order mark, numbers and
// number lists read from the text, placeholders filled from its parts.
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "framework/util/string_helper.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"
#include "persistence/json_helper.h"

namespace {

bool IsUtf8(const std::string& s) {
  try {
    (void)nlohmann::json(s).dump();  // refuses malformed UTF-8
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

}  // namespace

FG_FUZZ_TARGET(text_parse) {
  using fg::JsonHelper;
  using fg::StringHelper;
  const std::string decoded = StringHelper::ReadFromBytes(fg::fuzz::Bytes(data, size));
  FG_FUZZ_CHECK(IsUtf8(decoded));

  const std::string raw = fg::fuzz::Text(data, size);
  const char split = size ? static_cast<char>(data[0]) : ',';
  StringHelper::ReadIntArrayFromString(raw, split);
  StringHelper::ReadFloatArrayFromString(raw, split);
  StringHelper::IntParse(raw);
  StringHelper::FloatParse(raw);
  StringHelper::getAsc(raw);

  // A number that parses writes back as the same number.
  if (const auto i = JsonHelper::ParseInt(raw)) FG_FUZZ_CHECK(JsonHelper::ParseInt(std::to_string(*i)) == i);
  if (const auto l = JsonHelper::ParseLong(raw)) FG_FUZZ_CHECK(JsonHelper::ParseLong(std::to_string(*l)) == l);
  if (const auto f = JsonHelper::ParseFloat(raw); f && std::isfinite(*f)) {
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, *f).ptr;
    FG_FUZZ_CHECK(JsonHelper::ParseFloat(std::string_view(buf, static_cast<size_t>(end - buf))) == f);
  }

  // The first line is a description, the others its parameters.
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = raw.find('\n', start)) != std::string::npos && lines.size() < 16; start = at + 1)
    lines.push_back(raw.substr(start, at - start));
  if (!lines.empty()) {
    const std::string text = lines.front();
    lines.erase(lines.begin());
    StringHelper::GenerateCompleteDescription(text, lines);
  }
}
