#pragma once
// The worker's contacts the garbage handles (game_floor/worker_contacts.h): entering a "station"
// volume registers the station with the gatherer unless he is picking up, leaving one stops his
// unloading; entering a "showui" volume tells its screen volume; a solid contact with a piece of
// garbage ("gb") hands it to the gatherer. The gatherer, the station and the screen volumes
// route them when they are created.
namespace fg {

inline constexpr const char* kStationTag = "station";
inline constexpr const char* kGarbageTag = "gb";

void RouteGarbageContacts();

}  // namespace fg
