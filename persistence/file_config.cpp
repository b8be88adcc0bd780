#include "persistence/file_config.h"

#include "runtime/resources/fields.h"

namespace fg {

void FileConfig::Awake() { instance = this; }

void FileConfig::OnDestroy() {
  // Only the current holder clears the reference, so a component replaced by a newer one leaves
  // that one published.
  if (instance.get() == this) instance.Reset();
}

void FileConfig::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, isReadFile);
  FG_FIELD(v, level_file);
  FG_FIELD(v, file_1x1);
  FG_FIELD(v, file_1x2);
  FG_FIELD(v, file_1x4);
  FG_FIELD(v, file_1x8);
  FG_FIELD(v, npcs);
}

}  // namespace fg
