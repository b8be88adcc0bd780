#pragma once
// Sends its event on the process-wide bus when Send() is called: meant to be bound to a
// button or an animation event of its object.
#include <string>

#include "runtime/scene/component.h"

namespace fg {

class EventSender : public Component {
 public:
  std::string eventName;

  void Send();
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
