#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/delay/fuction_delay_run.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {
namespace {

// Frames of 1/8 s keep every sum of delays exact in single precision.
constexpr float kStep = 0.125f;

class DelayCallTest : public ::testing::Test {
 protected:
  // Steps until `frames` frames have run in all; returns the number of the last one.
  int64_t StepTo(int64_t frames, float step = kStep) {
    while (runtime.frameCount() < frames) runtime.Step(step);
    return runtime.frameCount();
  }
  // Records the frame in which a call ran.
  std::function<void()> Note(std::string name) {
    return [this, name] { fired.push_back(name + "@" + std::to_string(runtime.frameCount())); };
  }

  std::vector<std::string> fired;
  Runtime runtime;
  GameObject* obj = GameObject::Create("host");
};

TEST_F(DelayCallTest, OneShotRunsOnceWhenItsDelayHasRunThenTheIdleHostGoes) {
  FuctionDelayRun* runner = FuctionDelayRun::DelayCall(obj, 0.5f, Note("f"));
  ASSERT_EQ(runner, obj->GetComponent<FuctionDelayRun>());
  FuctionDelayRun::DelayCall(obj, 0.0f, Note("zero"));
  EXPECT_TRUE(fired.empty());  // nothing runs inside DelayCall, even with no delay

  StepTo(3);
  EXPECT_EQ(fired, (std::vector<std::string>{"zero@1"}));
  StepTo(4);  // 4 × 0.125 = 0.5
  EXPECT_EQ(fired, (std::vector<std::string>{"zero@1", "f@4"}));
  EXPECT_TRUE(runner->delayCalls.empty());

  // Idle from frame 5 on: 5 seconds are 40 frames.
  StepTo(43);
  EXPECT_NE(obj->GetComponent<FuctionDelayRun>(), nullptr);
  StepTo(44);
  EXPECT_EQ(obj->GetComponent<FuctionDelayRun>(), nullptr);
  EXPECT_EQ(fired.size(), 2u);
}

TEST_F(DelayCallTest, CallsRunInDelayOrderAndAddedOnesCanOvertake) {
  FuctionDelayRun::DelayCall(obj, 1.0f, Note("slow"));
  FuctionDelayRun::DelayCall(obj, 0.0f, Note("now"));
  FuctionDelayRun::DelayCall(obj, 0.5f, Note("mid"));
  StepTo(2);
  FuctionDelayRun::DelayCall(obj, 0.125f, Note("late short"));  // due at frame 3
  FuctionDelayRun::DelayCall(obj, 0.25f, Note("late, same frame as mid"));
  StepTo(10);
  // Calls due in the same frame run in order of addition.
  EXPECT_EQ(fired, (std::vector<std::string>{"now@1", "late short@3", "mid@4",
                                             "late, same frame as mid@4", "slow@8"}));
}

TEST_F(DelayCallTest, ACallAddedByACallbackIsAdvancedInTheSameWalk) {
  FuctionDelayRun::DelayCall(obj, 0.25f, [this] {
    fired.push_back("first@" + std::to_string(runtime.frameCount()));
    FuctionDelayRun::DelayCall(obj, 0.0f, Note("chained"));
    FuctionDelayRun::DelayCall(obj, 0.25f, Note("chained later"));
  });
  StepTo(5);
  // The later one had its first advance in frame 2 already: due at frame 3, not 4.
  EXPECT_EQ(fired, (std::vector<std::string>{"first@2", "chained@2", "chained later@3"}));
}

TEST_F(DelayCallTest, TimeScaleCountsTwice) {
  runtime.set_timeScale(0.5f);
  FuctionDelayRun::DelayCall(obj, 1.0f, Note("f"));
  // Unscaled frames of 0.25 s: frame time 0.125, scaled again to 0.0625 for the call.
  StepTo(15, 0.25f);
  EXPECT_TRUE(fired.empty());
  StepTo(16, 0.25f);  // 4 seconds of unscaled time
  EXPECT_EQ(fired, (std::vector<std::string>{"f@16"}));
}

TEST_F(DelayCallTest, LoopRestartsAtItsRunAndLosesTheOvershoot) {
  FuctionDelayRun::LoopCall(obj, 1.0f, Note("loop"));
  // 0.3 s frames: ready in frame 4 (1.2 s), restarted from 0, ready again 4 frames later.
  StepTo(9, 0.3f);
  EXPECT_EQ(fired, (std::vector<std::string>{"loop@4", "loop@8"}));
  FuctionDelayRun::ClearDelayCall(obj);
  StepTo(20, 0.3f);
  EXPECT_EQ(fired.size(), 2u);

  GameObject* other = GameObject::Create("other");
  int32_t everyWalk = 0;
  FuctionDelayRun::LoopCall(other, 0.0f, [&] { ++everyWalk; });
  StepTo(23);
  EXPECT_EQ(everyWalk, 3);
  Destroy(other);  // its pending calls go with it, unrun
  StepTo(30);
  EXPECT_EQ(everyWalk, 3);
}

TEST_F(DelayCallTest, ACallbackThatClearsItsObjectEndsTheWalk) {
  const std::string big = "captured text long enough to be allocated on the heap";
  std::string seen;
  // A loop call runs its callback in place, so the clear drops the very call that runs.
  FuctionDelayRun::LoopCall(obj, 0.0f, [this, big, &seen] {
    FuctionDelayRun::ClearDelayCall(obj);
    seen = big;  // the running call outlives the clear
  });
  FuctionDelayRun::DelayCall(obj, 0.0f, Note("after"));
  FuctionDelayRun::LoopCall(obj, 0.0f, Note("loop"));
  StepTo(3);
  EXPECT_EQ(seen, big);
  EXPECT_TRUE(fired.empty());
}

TEST_F(DelayCallTest, HiddenHostsWaitAndIdleHostsGoUnlessKept) {
  FuctionDelayRun::DelayCall(obj, 0.25f, Note("f"));
  obj->SetActive(false);
  StepTo(10);
  EXPECT_TRUE(fired.empty());
  obj->SetActive(true);
  StepTo(12);
  EXPECT_EQ(fired, (std::vector<std::string>{"f@12"}));

  // A component that never had a call goes after 3 seconds; one told to stay does not.
  GameObject* idle = GameObject::Create("idle");
  idle->AddComponent<FuctionDelayRun>();
  GameObject* kept = GameObject::Create("kept");
  kept->AddComponent<FuctionDelayRun>()->DestroyOnCallDone = false;
  const int64_t start = runtime.frameCount();
  StepTo(start + 23);
  EXPECT_NE(idle->GetComponent<FuctionDelayRun>(), nullptr);
  StepTo(start + 24);
  EXPECT_EQ(idle->GetComponent<FuctionDelayRun>(), nullptr);
  StepTo(start + 200);
  EXPECT_NE(kept->GetComponent<FuctionDelayRun>(), nullptr);
}

TEST(OneDelayCallTest, InvokeRunsAtOnceWithoutTouchingTheTimer) {
  int32_t runs = 0;
  OneDelayCall call([&] { ++runs; }, 1.0f);
  call.Invoke();
  call.Update(0.5f);
  EXPECT_EQ(runs, 1);
  call.Update(0.5f);
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(call.IsRemoved);
  call.Update(1.0f);
  call.Invoke();  // the callback was dropped with the finished call
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace fg
