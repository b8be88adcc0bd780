#pragma once
// Where the worker's contacts go, by the tag of the touched collider's object. The subsystem
// that owns a tag routes it here when the first of its handlers comes alive (the economy's stock
// boxes, drop pads and gold stacks; the garbage gatherer and the screen volumes), and the
// worker's contact dispatch (player/player_trigger.h) calls the route, so the worker knows none
// of them. A tag nobody routed is skipped.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fg {

class GameObject;

enum class WorkerContact : int32_t {
  stay = 0,       // every physics step while the worker is in the volume
  enter = 1,      // he enters the volume
  exit = 2,       // he leaves it
  collision = 3,  // a solid contact begins
};

class WorkerContacts {
 public:
  using Route = void (*)(GameObject& touched);

  // Routes `tag` for one kind of contact; a later route for the same pair replaces it.
  static void SetRoute(WorkerContact contact, std::string_view tag, Route route);
  // The route of the touched object's tag, or null.
  static Route Find(WorkerContact contact, const GameObject& touched);
  // Calls the route of the touched object's tag; false when there is none.
  static bool Dispatch(WorkerContact contact, GameObject& touched);

 private:
  static constexpr size_t kContactKinds = 4;
  // A handful of tags per kind: a short list beats a hash of the tag.
  static inline std::vector<std::pair<std::string, Route>> routes_[kContactKinds];
};

}  // namespace fg
