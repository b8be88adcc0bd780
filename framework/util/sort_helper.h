#pragma once
// Stable bubble sorts: neighbours swap only on strict inequality, so equal keys keep their
// order. Descending when IsBiggerFrist, else ascending.
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace fg {

class SortData {
 public:
  // The key.
  float SortPoint = 0.0f;
  // The caller's index before sorting.
  int32_t IndexBeforeSort = 0;
};

class SortHelper {
 public:
  // The integer key of one element.
  template <typename T>
  using SpecifySortPoint = std::function<int32_t(const T&)>;

  static void BubbleSort(std::vector<float>& arr, bool IsBiggerFrist) {
    Sort(
        arr, [](float v) { return v; }, IsBiggerFrist);
  }
  static void BubbleSort(std::vector<SortData>& arr, bool IsBiggerFrist) {
    Sort(
        arr, [](const SortData& d) { return d.SortPoint; }, IsBiggerFrist);
  }
  template <typename T>
  static void BubbleSort(std::vector<T>& list,
                         const std::type_identity_t<SpecifySortPoint<T>>& vSpecifySortPoint,
                         bool IsBiggerFrist) {
    Sort(list, vSpecifySortPoint, IsBiggerFrist);
  }

 private:
  template <typename T, typename Key>
  static void Sort(std::vector<T>& items, const Key& key, bool biggerFirst) {
    const size_t n = items.size();
    for (size_t pass = 0; pass + 1 < n; ++pass) {
      for (size_t j = 0; j + 1 < n - pass; ++j) {
        const auto a = key(items[j]);
        const auto b = key(items[j + 1]);
        if (biggerFirst ? a < b : a > b) std::swap(items[j], items[j + 1]);
      }
    }
  }
};

}  // namespace fg
