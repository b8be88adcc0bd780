/*
 * Checks how AgentMove starts a move and how the move ends: by coming within 1 unit of the target
 * across the ground, by a time-out that places the visitor on the target, or by StopMove.
 * StartMove switches the agent on and sets the state to moving; the test for the end runs in the
 * frames stepped afterwards and switches the agent off. The fixture lays the ground the visitors
 * walk on, and an island they cannot walk to forces the time-out. Tests that choose a time-out
 * create its holder before the visitor.
 */
#include <cmath>

#include "runtime/runtime_fixture.h"

namespace fg::testing {
namespace {

class AgentMoveTest : public RuntimeTest {
 protected:
  // Ground from x = -20 to 20 (z ±10, top at 0), and an island at x = 60 that no path reaches.
  void SetUp() override {
    Ground({0, -0.5f, 0}, {40, 1, 20});
    // The island runs from x = 55 to 65, leaving a gap of 35 units after the ground's edge at 20.
    Ground({60, -0.5f, 0}, {10, 1, 10});
  }
  void Ground(Vector3 center, Vector3 size) {
    GameObject* go = GameObject::Create("ground");
    go->transform()->set_position(center);
    go->AddComponent<BoxCollider>()->set_size(size);
    go->AddComponent<NavMeshSource>();
  }
  void TimeOut(float seconds) {
    GameObject::Create("config")->AddComponent<GameDataConfig>()->NPCMoveTimeOut = seconds;
  }
  // The agent is added before AgentMove, so it exists when AgentMove looks for it; agentOnChild
  // puts it one level down to test that search. One frame has already passed when this returns.
  AgentMove* Visitor(Vector3 at, bool agentOnChild = false) {
    GameObject* go = GameObject::Create("visitor");
    go->transform()->set_position(at);
    GameObject* holder = agentOnChild ? GameObject::Create("body", go->transform()) : go;
    holder->AddComponent<NavMeshAgent>();
    AgentMove* move = go->AddComponent<AgentMove>();
    StepFrames(1);  // the mesh is built at the end of the first frame
    return move;
  }
  // Distance across the ground, leaving height out as the arrival test does.
  static float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

TEST_F(AgentMoveTest, FindsTheAgentBelowItAndStartsTimedOut) {
  AgentMove* move = Visitor({-10, 0, 0}, true);
  ASSERT_TRUE(move->agent);
  EXPECT_EQ(move->agent->gameObject()->name(), "body");
  EXPECT_FLOAT_EQ(move->timeOut().mMax, 2.0f);  // no tuning holder: 2 s
  EXPECT_FLOAT_EQ(move->timeOut().mLeft, 0.0f);
  EXPECT_EQ(move->moveState(), AgentMoveState::stoped);
  // A visitor that has never moved counts as finished, so a caller can give it a first target at
  // once.
  EXPECT_TRUE(move->IsMoveEnd());
}

TEST_F(AgentMoveTest, StuckAgentIsPlacedAtItsTargetWhenTheTimeOutRunsOut) {
  TimeOut(0.5f);
  AgentMove* move = Visitor({-10, 0, 0});
  EXPECT_FLOAT_EQ(move->timeOut().mMax, 0.5f);
  const Vector3 island{60, 0, 0};
  move->StartMove(island);
  EXPECT_TRUE(move->agent->enabled());
  StepFrames(25);  // 0.42 s: walking toward the end of the ground
  EXPECT_EQ(move->moveState(), AgentMoveState::moving);
  EXPECT_FALSE(move->IsMoveEnd());
  EXPECT_GT(move->transform()->position().x, -10.0f);

  move->StartMove(island);  // a new move counts from 0 again
  // That makes 50 frames since the first start, about 0.83 s and well past the 0.5 s limit, so the
  // state is still moving only because the second start reset the timer.
  StepFrames(25);
  EXPECT_EQ(move->moveState(), AgentMoveState::moving);
  StepFrames(6);  // past 0.5 s since the last start
  EXPECT_EQ(move->moveState(), AgentMoveState::stoped);
  // No path leads here, so standing exactly on the target shows that the visitor was placed.
  EXPECT_TRUE(move->transform()->position().Equals(island));
  EXPECT_FALSE(move->agent->enabled());
  EXPECT_TRUE(move->IsMoveEnd());
  EXPECT_FLOAT_EQ(move->timeOut().mLeft, 0.0f);
  StepFrames(10);  // stays put: the agent is off
  EXPECT_TRUE(move->transform()->position().Equals(island));
}

TEST_F(AgentMoveTest, MovesThatArriveEndOnTheNextFrame) {
  AgentMove* move = Visitor({-10, 0, 0});
  const Vector3 start = move->transform()->position();
  // The first target is about 0.78 away, the root of 0.36 + 0.25. The other two are within 1 unit
  // across but far off in height, which must not count.
  const Vector3 targets[] = {
      start + Vector3(0.6f, 0, 0.5f),  // within 1 unit
      start + Vector3(1, 30, 0),       // 1 unit across, far above
      start + Vector3(0.5f, -8, 0),    // far below
  };
  for (Vector3 target : targets) {
    SCOPED_TRACE(target.ToString());
    move->StartMove(target);
    EXPECT_EQ(move->targetPos, target);
    EXPECT_EQ(move->moveState(), AgentMoveState::moving);
    StepFrames(1);
    EXPECT_EQ(move->moveState(), AgentMoveState::stoped);
    EXPECT_FALSE(move->agent->enabled());
    EXPECT_TRUE(move->IsMoveEnd());
  }
}

TEST_F(AgentMoveTest, WithoutATimeOutMovesEndOnlyByArriving) {
  TimeOut(0.0f);
  AgentMove* move = Visitor({-10, 0, 0});
  const Vector3 goal{10, 0, 0};
  move->set_destination(goal);
  // With a time-out of 0, IsMoveEnd is true while the visitor still walks, so only moveState tells
  // whether it has arrived.
  EXPECT_TRUE(move->IsMoveEnd());  // the timer is ready from the start
  StepFrames(30);
  EXPECT_EQ(move->moveState(), AgentMoveState::moving);  // never forced to an end
  const float halfway = move->transform()->position().x;
  EXPECT_GT(halfway, -9.0f);
  EXPECT_LT(halfway, 9.0f);
  // The limit of 300 frames, 5 s, keeps a visitor that never arrives from hanging the test.
  for (int i = 0; i < 300 && move->moveState() == AgentMoveState::moving; ++i) StepFrames(1);
  EXPECT_EQ(move->moveState(), AgentMoveState::stoped);
  EXPECT_LE(Flat(move->transform()->position(), goal), 1.0f);
  EXPECT_FALSE(move->transform()->position().Equals(goal));  // walked there, not placed
}

TEST_F(AgentMoveTest, FreezeHoldsTheStateUntilTheNextMove) {
  AgentMove* move = Visitor({-10, 0, 0});
  move->StartMove({10, 0, 0});
  move->SetFreeze();
  EXPECT_TRUE(move->isFreeze());
  EXPECT_FALSE(move->agent->enabled());
  // Unfreezing switches the agent back on but leaves the state frozen, which counts as a finished
  // move; it takes a new StartMove to clear it.
  move->SetUnFreeze();
  EXPECT_TRUE(move->isFreeze());
  EXPECT_TRUE(move->IsMoveEnd());
  EXPECT_TRUE(move->agent->enabled());
  move->StartMove({10, 0, 0});
  EXPECT_FALSE(move->isFreeze());
  EXPECT_FALSE(move->IsMoveEnd());
  move->StopMove();
  EXPECT_EQ(move->moveState(), AgentMoveState::stoped);
  EXPECT_FALSE(move->agent->enabled());
}

TEST_F(AgentMoveTest, WarpKeepsTheMoveAndItsTarget) {
  AgentMove* move = Visitor({-10, 0, 0});
  const Vector3 goal{15, 0, 5};
  move->StartMove(goal);
  StepFrames(2);
  // The new place is 0.5 from the goal, within the 1 unit that counts as arrived, yet the warp
  // itself does not end the move.
  move->Warp({14.5f, 0, 5});
  EXPECT_EQ(move->moveState(), AgentMoveState::moving);
  EXPECT_EQ(move->targetPos, goal);
  EXPECT_NEAR(move->agent->nextPosition().x, 14.5f, 1e-3f);
  StepFrames(1);  // the completion test runs from the new place
  EXPECT_EQ(move->moveState(), AgentMoveState::stoped);
}

TEST_F(AgentMoveTest, PriorityGoesToTheAgent) {
  AgentMove* move = Visitor({-10, 0, 0});
  move->SetPriority(33);
  EXPECT_EQ(move->agent->avoidancePriority(), 33);
}

}  // namespace
}  // namespace fg::testing
