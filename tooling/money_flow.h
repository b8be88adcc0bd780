#pragma once
// Where a level's money goes, read from the running park: the gold the player collects from
// each building (the pieces taken off its gold stack, each paying the stack's price), the money the player pays into unlock pads and into
// level-ups, the game time the player waits with nothing affordable (money below the rest of
// every open unlock or level-up price), the time each goods stand stands empty while visitors
// queue at it (a stock-out), and the longest a visitor has waited in one queue. All of it
// counted from the level's start, so the last reading holds the level's totals.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "runtime/core/ref.h"

namespace fg {

class GameObject;
class NPCLine;
class Runtime;
class ShopBuilding;
class UnlockFloorTrigger;
class shopLevelUPTrigger;

struct MoneyFlow {
  double time = 0.0;  // game seconds since the level's park was built
  // By building name ("coffee", "coffee#2"), in the order they were first seen.
  std::vector<std::pair<std::string, int64_t>> earned;
  int64_t spentOnUnlocks = 0;
  int64_t spentOnLevelUps = 0;
  double waitedBroke = 0.0;  // seconds with nothing affordable
  std::vector<std::pair<std::string, double>> stockOut;  // seconds, goods stands only
  double longestWait = 0.0;  // seconds one visitor stood in one queue
  bool operator==(const MoneyFlow&) const = default;

  int64_t EarnedTotal() const;
};

class MoneyFlowWatch {
 public:
  // Call Frame after every frame of the level (the gold and the payments, which change from
  // frame to frame) and Tick once every few frames, `tickSeconds` apart (new pads and
  // level-ups, the waits and the stock-outs); `time` counts from the level's start.
  void Frame(double time);
  void Tick(Runtime& runtime, double time, double tickSeconds);
  const MoneyFlow& flow() const { return flow_; }

 private:
  struct Seen {
    std::string name;
    int32_t pieces = 0;
  };
  struct Paid {
    int32_t payed = 0;
  };
  struct Queued {
    const GameObject* object = nullptr;  // what the entry is sorted by
    Ref<GameObject> visitor;
    const NPCLine* line = nullptr;
    double since = 0.0;
  };
  int64_t& Earned(const std::string& name);
  double& StockOut(const std::string& name);

  MoneyFlow flow_;
  struct ShopSeen {
    const ShopBuilding* shop = nullptr;
    Seen seen;
  };
  // The entry of a shop, made when it is new (true); `hint` is where it was last frame.
  std::pair<Seen*, bool> SeenOf(const ShopBuilding* shop, size_t hint);

  std::vector<ShopSeen> shops_;  // in the order they were first seen
  std::map<std::string, int32_t> kindCount_;
  std::map<const UnlockFloorTrigger*, std::pair<Ref<UnlockFloorTrigger>, Paid>> pads_;
  std::map<const shopLevelUPTrigger*, std::pair<Ref<shopLevelUPTrigger>, Paid>> levelUps_;
  std::vector<Queued> queued_;  // as the last tick found them, sorted by object
  // Kept from one reading to the next: the shops now and the queues being read.
  std::vector<ShopBuilding*> shopsNow_;
  std::vector<Queued> queuedNow_;
};

}  // namespace fg
