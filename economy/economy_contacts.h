#pragma once
// The worker's contacts the economy handles (game_floor/worker_contacts.h), each while he stays
// in the volume: "stock" takes goods from a stock box, "shop" delivers goods to a shop's drop
// pad, "gold" collects a shop's gold stack and then the start money (an object with both is
// served by both, the shop's first). Each of those components routes them when it is created.
namespace fg {

inline constexpr const char* kStockTag = "stock";
inline constexpr const char* kShopTag = "shop";
inline constexpr const char* kGoldTag = "gold";

void RouteEconomyContacts();

}  // namespace fg
