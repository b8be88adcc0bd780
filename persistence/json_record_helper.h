#pragma once
// Recorder of JSON messages by message code, into "Assets/JsonRecord/JsonRecord.txt". This
// game switches it off: the component removes its object on its first frame and never
// becomes the instance, so every Save is ignored and no file is written.
#include <cstdint>
#include <string>

#include "runtime/scene/component.h"

namespace fg {

class JsonRecordHelper : public Component {
 public:
  // Records the message when a recorder is running; never, in this game.
  static void Save(int32_t headCode, const std::string& JsonStr);

  void Start() override;
};

}  // namespace fg
