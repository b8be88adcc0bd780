#pragma once
// Small array utilities.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace fg {

class ArrayHelper {
 public:
  // source followed by count copies of value.
  template <typename T>
  static std::vector<T> Fill(const std::vector<T>& source, const T& value, int32_t count) {
    std::vector<T> out = source;
    if (count > 0) out.insert(out.end(), static_cast<size_t>(count), value);
    return out;
  }
  // Copies source[0 ... n - 1] to destination[at ...], as far as both reach.
  template <typename T>
  static void Fill(const std::vector<T>& source, std::vector<T>& destination, int32_t at,
                   int32_t n) {
    if (at < 0 || n <= 0) return;
    const size_t start = static_cast<size_t>(at);
    if (start >= destination.size()) return;
    const size_t count =
        std::min({static_cast<size_t>(n), source.size(), destination.size() - start});
    std::copy_n(source.begin(), count, destination.begin() + start);
  }
  // Element-wise copies, nested arrays included.
  template <typename T>
  static std::vector<T> Clone(const std::vector<T>& array) {
    return array;
  }
  template <typename T>
  static std::vector<T> Concat(const std::vector<T>& a, const std::vector<T>& b) {
    std::vector<T> out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
  }
  // count newly constructed elements.
  template <typename T>
  static std::vector<T> CreateArray(int32_t count) {
    return std::vector<T>(count > 0 ? static_cast<size_t>(count) : 0);
  }
};

}  // namespace fg
