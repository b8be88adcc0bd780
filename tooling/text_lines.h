#pragma once
// Walks a text file's bytes one line at a time, as the tooling's line formats read them: a line
// ends at "\n" (a "\r" before it is dropped), the last one may have none, and lines count from 1.
#include <string>
#include <string_view>

#include "runtime/resources/load_result.h"

namespace fg {

class TextLines {
 public:
  explicit TextLines(std::string_view text) : text_(text) {}

  // The next line in `line`; false once the text is read.
  bool Next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    line = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    ++number_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
  }

  // The number of the line Next gave last (0 before the first).
  int number() const { return number_; }

  // An error at the current line of `file`: "file: line N: field: message".
  LoadError Error(const std::string& file, const std::string& field,
                  const std::string& message) const {
    return LoadError{file, "line " + std::to_string(number_) + ": " + field, message};
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  int number_ = 0;
};

}  // namespace fg
