#pragma once
// The park as `run` prints it at its end: its level and image, the text map, a line per open
// building, the warehouse's boxes, the prize wheel's offer, the visitors and the money. Read
// once from the running park, then written as text for a person or as JSON for a script (the
// same figures; the JSON names kinds both ways, "kind": "coffee", "name": "coffee stand").
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace fg::app {

struct ParkReport {
  struct Building {
    std::string kind;  // as the save and the content name it, "coffee"
    std::string name;  // as a person reads it, "coffee stand"
    int32_t level = 0;
    std::string next;  // the next level-up's price, "Max" at the top level, "-" without one
    bool stocked = false;  // has goods (not the ticket booth)
    int32_t stock = 0, capacity = 0;
    std::vector<int32_t> queues;  // visitors in each queue; -1 for a queue that is gone
    int32_t gold = 0, goldPieces = 0;
    int32_t riders = -1;  // a ride's riders; -1 for a shop
  };
  struct Box {
    std::string kind, name;
    int32_t count = 0, capacity = 0;
  };
  struct Warehouse {
    std::string kind, name;
    int32_t level = 0;
    std::string next;
    std::vector<Box> boxes;
  };
  struct PrizeWheel {
    std::string kind, name;  // the stand it is offered on; empty: no offer
    std::string state;       // "waiting for the player", "spinning", "stopped on x3"...
    int32_t multiplier = 0;  // once stopped
  };

  int32_t level = 0;
  std::string image;  // the level image's path, "?" when unknown
  int32_t images = 0;  // level images shipped (a higher level replays one of them)
  std::string map;     // the text map, a line per row of cells
  bool registry = false;  // the building registry exists (else no building lines)
  std::vector<Building> buildings;
  std::optional<Warehouse> warehouse;
  PrizeWheel wheel;
  int32_t visitors = 0, served = 0;
  std::optional<int32_t> money;

  // The park of the running scene; none in a scene without one.
  static std::optional<ParkReport> Read();
  std::string Text() const;
  nlohmann::ordered_json Json() const;
};

}  // namespace fg::app
