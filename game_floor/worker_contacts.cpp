/*
 * Keeps one list of tag and function pairs per contact kind and calls the function whose tag
 * equals that of the touched object, so routing a pair again leaves a single entry.
 */
#include "game_floor/worker_contacts.h"

#include "runtime/scene/game_object.h"

namespace fg {

void WorkerContacts::SetRoute(WorkerContact contact, std::string_view tag, Route route) {
  auto& routes = routes_[static_cast<size_t>(contact)];
  for (auto& [routed, call] : routes)
    if (routed == tag) {
      call = route;
      return;
    }
  routes.emplace_back(std::string(tag), route);
}

WorkerContacts::Route WorkerContacts::Find(WorkerContact contact, const GameObject& touched) {
  for (const auto& [routed, call] : routes_[static_cast<size_t>(contact)])
    if (routed == touched.tag()) return call;
  return nullptr;
}

bool WorkerContacts::Dispatch(WorkerContact contact, GameObject& touched) {
  // The result tells whether a route existed, not whether the route did anything with the object.
  Route route = Find(contact, touched);
  if (route) route(touched);
  return route != nullptr;
}

}  // namespace fg
