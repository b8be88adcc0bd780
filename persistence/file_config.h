#pragma once
// Lists of resource paths from which other parts pick templates, set on the scene object.
#include <string>
#include <vector>

#include "runtime/core/ref.h"
#include "runtime/scene/component.h"

namespace fg {

class FileConfig : public Component {
 public:
  // Set when the component is created.
  static inline Ref<FileConfig> instance;

  // Not read.
  bool isReadFile = false;
  // Level images, one per level, used in a cycle.
  std::vector<std::string> level_file;
  // Garbage templates by size (1×1, 1×2, 1×4, 1×8); not read, garbage comes with the level.
  std::vector<std::string> file_1x1;
  std::vector<std::string> file_1x2;
  std::vector<std::string> file_1x4;
  std::vector<std::string> file_1x8;
  // Visitor bodies; each new visitor loads one at random.
  std::vector<std::string> npcs;

  void Awake() override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
