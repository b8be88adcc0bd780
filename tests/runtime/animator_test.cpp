/*
 * Checks how an Animator keeps a state and a clock per layer, stores parameters by kind and
 * reports clip events. Clips are put straight into the controller and time moves only through
 * StepFrames, 60 frames to the second, so normalized times can be worked out by hand. Misuse is
 * checked through the captured log.
 */
#include "runtime_fixture.h"

namespace fg::testing {
namespace {

TEST_F(RuntimeTest, AnimatorPlaysNamedStatesPerLayerFromTheirStartTime) {
  Animator* ani = GameObject::Create("npc")->AddComponent<Animator>();
  ani->controller.animationClips.push_back({"sit", 2.0f, true, {}});
  ani->Play("sit", 0, 0.0f);
  ani->Play("carry", 1, 0.5f);
  EXPECT_TRUE(ani->GetCurrentAnimatorStateInfo(0).IsName("sit"));
  EXPECT_EQ(ani->GetCurrentAnimatorStateInfo(1).normalizedTime, 0.5f);
  EXPECT_EQ(ani->layerCount(), 2);

  // "sit" has gone 1 s of 2 s, so it stands at 0.5. "carry" has no clip: it started at 0.5 and
  // adds 1 s of 1 s, giving 1.5, as normalized time does not wrap.
  StepFrames(60);  // one second: half the 2 s clip; a state without clip lasts 1 s
  EXPECT_NEAR(ani->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
  EXPECT_EQ(ani->GetCurrentAnimatorStateInfo(0).length, 2.0f);
  EXPECT_NEAR(ani->GetCurrentAnimatorStateInfo(1).normalizedTime, 1.5f, 1e-4f);

  ani->Play("stop");  // layer 0, from the beginning
  EXPECT_TRUE(ani->GetCurrentAnimatorStateInfo(0).IsName("stop"));
  EXPECT_EQ(ani->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

  ani->set_enabled(false);  // time stands still, calls still land
  ani->Play("talk1");
  StepFrames(10);
  EXPECT_TRUE(ani->GetCurrentAnimatorStateInfo(0).IsName("talk1"));
  EXPECT_EQ(ani->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

  // The first states are those played first, so "sit" returns although "stop" and "talk1" came
  // later. Layer 1 restarts at 0, not at the 0.5 it was given.
  ani->Rebind();  // back to the first state of each layer
  EXPECT_TRUE(ani->GetCurrentAnimatorStateInfo(0).IsName("sit"));
  EXPECT_EQ(ani->GetCurrentAnimatorStateInfo(1).normalizedTime, 0.0f);
}

TEST_F(RuntimeTest, AnimatorParametersAndLayerWeights) {
  Animator* ani = GameObject::Create("worker")->AddComponent<Animator>();
  EXPECT_FALSE(ani->GetBool("moving"));
  EXPECT_EQ(ani->GetInt("Idle"), 0);
  ani->SetBool("moving", true);
  ani->SetInt("Idle", 3);
  ani->SetInt("sit", 2);
  EXPECT_TRUE(ani->GetBool("moving"));
  EXPECT_EQ(ani->GetInt("Idle"), 3);
  EXPECT_FALSE(ani->GetBool("Idle"));  // kinds are apart

  EXPECT_EQ(ani->GetLayerWeight(0), 1.0f);
  EXPECT_EQ(ani->GetLayerWeight(1), 0.0f);
  ani->SetLayerWeight(1, 0.6f);
  EXPECT_EQ(ani->GetLayerWeight(1), 0.6f);

  LogCapture log;
  ani->SetLayerWeight(-1, 1.0f);
  // Layers count from 0, so kMaxLayers is the first index out of range. Refused calls log one line
  // and add no layer.
  ani->Play("x", Animator::kMaxLayers);
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(log.Contains("layer -1, which does not exist"));
  EXPECT_EQ(ani->layerCount(), 2);
}

TEST_F(RuntimeTest, AnimatorEventsFireAsTheirTimeIsPassedOnEveryLoop) {
  Animator* ani = GameObject::Create("npc")->AddComponent<Animator>();
  AnimationClip wave{"wave", 0.5f, true, {{"Step", 0.0f}, {"Throw", 0.25f}}};
  ani->controller.animationClips = {wave, {"once", 0.5f, false, {{"Done", 0.4f}}}};
  std::vector<std::string> calls;
  ani->eventReceiver = [&](const AnimationEvent& e) { calls.push_back(e.functionName); };
  ani->Play("wave");
  // The clock ends right where a third loop would begin, and that loop's "Step" has not fired yet.
  StepFrames(60);  // two loops of 0.5 s
  EXPECT_EQ(calls, (std::vector<std::string>{"Step", "Throw", "Step", "Throw"}));
  calls.clear();
  ani->Play("once");
  // Two seconds are four times the clip's length, yet without looping the event comes once.
  StepFrames(120);
  EXPECT_EQ(calls, (std::vector<std::string>{"Done"}));
}

}  // namespace
}  // namespace fg::testing
