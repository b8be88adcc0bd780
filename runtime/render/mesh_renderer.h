#pragma once
// What a viewer draws of an object: a named model, shown while the renderer is enabled. The
// runtime draws nothing itself; game code switches renderers on and off and shakes them.
#include <string>

#include "runtime/scene/component.h"

namespace fg {

class MeshRenderer : public Component {
 public:
  // The model's name, as a viewer knows it ("tile_road", "tree_pine").
  std::string mesh;
  // Resource path of its material (runtime/render/material.h); empty for the model's own.
  std::string material;
  void VisitFields(FieldVisitor& v) override;
};

// A model that an animator bends (figures, animals).
class SkinnedMeshRenderer : public Component {
 public:
  std::string mesh;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
