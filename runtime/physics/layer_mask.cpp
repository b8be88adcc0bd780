#include "runtime/physics/layer_mask.h"

#include <array>

namespace fg {
namespace {
// The project's layer table. Landed garbage goes to layer 9, which is "bagGB", so the bag-fill
// probe (mask "bagGB") finds the pile.
constexpr std::array<std::string_view, LayerMask::kLayerCount> kLayerNames = {
    "Default", "", "", "", "", "", "floor", "wall", "tree", "bagGB", "gb",
};
}  // namespace

int32_t LayerMask::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  for (int32_t i = 0; i < kLayerCount; ++i)
    if (kLayerNames[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int32_t layer) {
  if (layer < 0 || layer >= kLayerCount) return "";
  return std::string(kLayerNames[layer]);
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view name : names) {
    const int32_t layer = NameToLayer(name);
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int32_t>(mask);
}

}  // namespace fg
