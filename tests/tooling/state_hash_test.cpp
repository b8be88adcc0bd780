// The state hash: it sees every part of the state the readable dump and the save show, nothing
// else, and a fixed park hashes to a fixed value on every build.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "game_floor/lock_pos.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"
#include "support/scoped_store.h"
#include "tooling/state_hash.h"

namespace fg::testing {
namespace {

// Builds the same small park twice, applies one change to the second copy and checks whether the
// two hashes differ as the table says. The park is a root with two children, the first carrying a
// LockPos aimed at the second, plus one saved number, so a row has hierarchy, component, handle
// and save data to alter. Rows marked true must move the hash; rows marked false must leave it
// alone. The last test pins one untouched park to a known text.
struct FollowerPark {
  // Declared before the runtime, so it is constructed first and destroyed last: the store outlives
  // the objects.
  ScopedPreferenceStore store;
  Runtime runtime;
  GameObject* root;
  GameObject* stand;
  GameObject* other;
  LockPos* follow;
  FollowerPark() {
    root = GameObject::Create("park");
    stand = GameObject::Create("stand", root->transform());
    stand->transform()->set_localPosition({1.5f, 0.0f, -2.0f});
    other = GameObject::Create("other", root->transform());
    follow = stand->AddComponent<LockPos>();
    follow->target = other;
    follow->offset = {0, 10, 0};
    store->SetInt("Gold", 120);
  }
};

struct Change {
  const char* what;
  std::function<void(FollowerPark&)> apply;
  bool seen;  // whether the hash (and the dump) tell the parks apart
};

TEST(StateHash, SeesWhatTheDumpShowsAndNothingElse) {
  const Change changes[] = {
      {"an object's name", [](FollowerPark& p) { p.other->set_name("another"); }, true},
      {"a tag", [](FollowerPark& p) { p.stand->set_tag("gb"); }, true},
      {"a layer", [](FollowerPark& p) { p.stand->set_layer(9); }, true},
      {"the active flag", [](FollowerPark& p) { p.other->SetActive(false); }, true},
      {"a position by one step of the float",
       [](FollowerPark& p) {
         // nextafter gives the closest float above 1.5, so a hash taken from rounded text would
         // miss this change.
         p.stand->transform()->set_localPosition(
             {std::nextafter(1.5f, 2.0f), 0.0f, -2.0f});
       },
       true},
      {"a rotation", [](FollowerPark& p) { p.stand->transform()->set_localEulerAngles({0, 90, 0}); },
       true},
      {"a scale", [](FollowerPark& p) { p.other->transform()->set_localScale({2, 2, 2}); }, true},
      {"a component field", [](FollowerPark& p) { p.follow->offset = {0, 11, 0}; }, true},
      {"a handle's target", [](FollowerPark& p) { p.follow->target = p.root; }, true},
      {"a component switched off", [](FollowerPark& p) { p.follow->set_enabled(false); }, true},
      {"a component more", [](FollowerPark& p) { p.other->AddComponent<LockPos>(); }, true},
      {"the children's order", [](FollowerPark& p) { p.other->transform()->SetSiblingIndex(0); }, true},
      {"an object being destroyed", [](FollowerPark& p) { Destroy(p.other); }, true},
      {"a save value", [](FollowerPark& p) { p.store->SetInt("Gold", 121); }, true},
      {"a save key", [](FollowerPark& p) { p.store->SetInt("Gold2", 120); }, true},
      {"zero as minus zero",
       [](FollowerPark& p) { p.stand->transform()->set_localPosition({1.5f, -0.0f, -2.0f}); }, false},
      {"a cached world value read", [](FollowerPark& p) { (void)p.stand->transform()->position(); },
       false},
  };
  for (const Change& c : changes) {
    uint64_t before, after;
    {
      // Each park has its own block, so the first one and its store are gone before the second is
      // built and nothing carries over.
      FollowerPark p;
      before = StateHash(p.runtime);
    }
    {
      FollowerPark p;
      c.apply(p);
      after = StateHash(p.runtime);
    }
    // Comparing two bools tests both directions: a hash that moves for minus zero fails just as
    // one that misses a new tag does.
    EXPECT_EQ(before != after, c.seen) << c.what;
  }
}

TEST(StateHash, AFixedParkHashesToAFixedValue) {
  FollowerPark p;
  const uint64_t first = StateHash(p.runtime);
  // Hashing must not alter the park, or the second call would give another value.
  EXPECT_EQ(StateHash(p.runtime), first);
  // The value every build gives for this park (see tooling/state_hash.h): a change of the
  // algorithm shows here.
  EXPECT_EQ(HashText(first), "58b895027902f7f1");
}

}  // namespace
}  // namespace fg::testing
