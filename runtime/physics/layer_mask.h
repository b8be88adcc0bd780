#pragma once
// Physics layers: 32 numbered layers, some named in the project's one layer table. An object's
// layer number (GameObject::layer) selects which queries see its colliders; a mask has bit n set
// for layer n.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace fg {

struct LayerMask {
  static constexpr int32_t kLayerCount = 32;

  int32_t value = 0;

  // The layer's number, or -1 when no layer has that name.
  static int32_t NameToLayer(std::string_view name);
  // The layer's name, or "" when it has none.
  static std::string LayerToName(int32_t layer);
  // The mask of the named layers; unknown names add nothing.
  static int32_t GetMask(std::initializer_list<std::string_view> names);
  static bool Contains(int32_t mask, int32_t layer) {
    return layer >= 0 && layer < kLayerCount && ((static_cast<uint32_t>(mask) >> layer) & 1u);
  }
};

}  // namespace fg
