#include "framework/events/event_dispacher.h"

namespace fg {

EventDispacher* EventDispacher::_instance = nullptr;

EventDispacher& EventDispacher::GetInstance() {
  // Never destroyed: listeners may be called up to the end of the process.
  if (!_instance) _instance = new EventDispacher();
  return *_instance;
}

}  // namespace fg
