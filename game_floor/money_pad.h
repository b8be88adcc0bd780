#pragma once
// A pad the player pays into: while the worker stands on it each call pays one step of the
// price, sent as money flights from the HUD counter, and each flight credits what it carries
// when it lands. The unlock pads (park_map/) and the building level-up pads (economy/) are
// such pads; the worker's contacts and the flights reach them only through this.
#include <cstdint>

namespace fg {

class MoneyPad {
 public:
  virtual ~MoneyPad() = default;
  // One payment step.
  virtual void FlyPriceMoney() = 0;
  // A money flight carrying `money` has landed.
  virtual void PayMonney(int32_t money) = 0;
};

}  // namespace fg
