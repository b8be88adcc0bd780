// The same seed and the same pointer input play the park to the same state, which a golden
// hash pins down; other input does not. The state is the readable dump of every object plus
// the player's money.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fairground.h"
#include "support/play_input.h"
#include "support/scoped_store.h"

namespace fg::testing {
namespace {

// One leg of the drag: the finger's offset from the stick's centre, held for some frames.
struct Leg {
  Vector2 offset;
  int frames;
};

uint64_t Fnv1a(const std::string& text, uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Plays the park scene on a fresh save with money, steering along `legs`; returns the state hash.
uint64_t PlayAndHash(uint64_t seed, const std::vector<Leg>& legs, Vector3* workerEnd) {
  ScopedPreferenceStore store;
  store->SetInt("GoldPoint", 5000);
  RandomHelper::SetSeed(seed);
  uint64_t hash = 0;
  {
    Runtime runtime;
    Resources::InstallSceneLoader(runtime);
    EXPECT_TRUE(runtime.LoadSceneNow("SLGLoad"));
    for (int i = 0; i < 20; ++i) runtime.Step(kFrame);  // past the start-up freeze
    Pointer::current().Press(kStickCentre);
    for (const Leg& leg : legs) {
      Pointer::current().MoveTo(kStickCentre + leg.offset);
      for (int i = 0; i < leg.frames; ++i) runtime.Step(kFrame);
    }
    Pointer::current().Release(kStickCentre);
    for (int i = 0; i < 120; ++i) runtime.Step(kFrame);
    *workerEnd = playerWorker::instance->transform()->position();
    hash = Fnv1a(Dump(runtime.RootObjects()));
    hash = Fnv1a(std::to_string(PlayerData::instance->GoldPoint), hash);
  }
  EventDispacher::GetInstance().Clear();
  return hash;
}

TEST(Determinism, SameSeedAndInputGiveTheSameParkState) {
  // Up the avenue, left onto the balloon stand's pad, and a little back.
  const std::vector<Leg> drag{{{0, 150}, 200}, {{-150, 0}, 300}, {{100, -40}, 60}};
  Vector3 end1, end2, end3;
  const uint64_t first = PlayAndHash(7, drag, &end1);
  const uint64_t second = PlayAndHash(7, drag, &end2);
  EXPECT_EQ(first, second);
  // The park after this run. A change of game behaviour, content or tuning changes it: when
  // the change is meant, put the new value here and say so in the commit.
  EXPECT_EQ(first, 0x67eab36bfbfee890ull);
  EXPECT_TRUE(end1.Equals(end2));

  // The hash sees behaviour: a different drag ends elsewhere and hashes differently.
  const std::vector<Leg> other{{{150, 0}, 200}, {{0, 150}, 200}};
  const uint64_t third = PlayAndHash(7, other, &end3);
  EXPECT_GT(Vector3::Distance(end1, end3), 10.0f);
  EXPECT_NE(first, third);
}

}  // namespace
}  // namespace fg::testing
