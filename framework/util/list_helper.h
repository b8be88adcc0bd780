#pragma once
// Small list utilities.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/core/math.h"

namespace fg {

class ListHelper {
 public:
  // The elements' texts joined by ",".
  template <typename T>
  static std::string ToString(const std::vector<T>& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
      if (i > 0) out += ',';
      out += TextOf(list[i]);
    }
    return out;
  }

  // Appends every element of b.
  template <typename T>
  static void AddAll(std::vector<T>& ListToAdd, const std::vector<T>& b) {
    ListToAdd.insert(ListToAdd.end(), b.begin(), b.end());
  }
  // Appends every value of the map b, in the map's order.
  template <typename T, typename Map, typename = typename Map::mapped_type>
  static void AddAll(std::vector<T>& ListToAdd, const Map& b) {
    for (const auto& entry : b) ListToAdd.push_back(entry.second);
  }

  // Empties the list and gives its storage back.
  template <typename T>
  static void ClearAndNull(std::vector<T>& ListToClear) {
    std::vector<T>().swap(ListToClear);
  }
  // Replaces the list's contents by a non-empty array; an empty one changes nothing.
  template <typename T>
  static void CopyToList(std::vector<T>& listToAdd, const std::vector<T>& list) {
    if (!list.empty()) listToAdd = list;
  }
  template <typename T>
  static std::vector<T> CopyCreateArray(const std::vector<T>& list) {
    return list;
  }
  template <typename T>
  static std::vector<T> Clone(const std::vector<T>& list) {
    return list;
  }
  template <typename T>
  static std::vector<T> Concat(const std::vector<T>& a, const std::vector<T>& b) {
    std::vector<T> out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
  }
  template <typename T>
  static void Push(std::vector<T>& destination, const std::vector<T>& source) {
    destination.insert(destination.end(), source.begin(), source.end());
  }
  // Appends source[pos] ... source[pos + n - 1], as far as source reaches.
  template <typename T>
  static void Push(std::vector<T>& destination, const std::vector<T>& source, int32_t pos,
                   int32_t n) {
    for (int64_t i = pos; i < static_cast<int64_t>(pos) + n; ++i)
      if (i >= 0 && i < static_cast<int64_t>(source.size())) destination.push_back(source[i]);
  }
  // Elements startIndex to endIndex inclusive; empty unless 0 <= start < end < count.
  template <typename T>
  static std::vector<T> GetSubList(const std::vector<T>& destination, int32_t startIndex,
                                   int32_t endIndex) {
    if (!ValidRange(destination, startIndex, endIndex)) return {};
    return std::vector<T>(destination.begin() + startIndex, destination.begin() + endIndex + 1);
  }
  // Elements 0 to startIndex and endIndex to the last, dropping those strictly between; empty
  // unless 0 <= start < end < count.
  template <typename T>
  static std::vector<T> SubListFromIndexToIndex(const std::vector<T>& destination,
                                                int32_t startIndex, int32_t endIndex) {
    if (!ValidRange(destination, startIndex, endIndex)) return {};
    std::vector<T> out(destination.begin(), destination.begin() + startIndex + 1);
    out.insert(out.end(), destination.begin() + endIndex, destination.end());
    return out;
  }
  // vCount * vRate rounded (halves to even); 0 when that is not below vCount or vCount <= 0.
  static int32_t GetRateIndex(int32_t vCount, float vRate) {
    if (vCount <= 0) return 0;
    const int32_t index = math::RoundHalfEven(static_cast<float>(vCount) * vRate);
    return index < vCount ? index : 0;
  }
  // Adds 1 to every element in place.
  static std::vector<int32_t>& ListTest(std::vector<int32_t>& destination) {
    for (int32_t& v : destination) ++v;
    return destination;
  }

 private:
  template <typename T>
  static bool ValidRange(const std::vector<T>& list, int32_t start, int32_t end) {
    return 0 <= start && start < end && end < static_cast<int64_t>(list.size());
  }

  template <typename T>
  static std::string TextOf(const T& v) {
    if constexpr (std::is_convertible_v<const T&, std::string>) {
      return std::string(v);
    } else if constexpr (std::is_same_v<T, bool>) {
      return v ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<T>) {
      char buf[64];
      const auto res = std::to_chars(buf, buf + sizeof buf, v);
      return std::string(buf, res.ptr);
    } else {
      return v.ToString();
    }
  }
};

}  // namespace fg
