/*
 * Drives NpcAI visitors through a small park one batch of frames at a time and checks what they
 * wear, show and do. The first tests look at one visitor alone: its hand, its bubbles, its seat
 * and talk poses and the idle animation. The later ones build a registry with a booth or stands,
 * set the queue lengths, and follow which queue a visitor joins or whether it walks to the exit.
 * Many checks need a frame to pass first, because the effect shows only after an update.
 */
#include <gtest/gtest.h>

#include "visitors/visitor_fixture.h"

namespace fg::testing {
namespace {

using NpcAITest = VisitorTest;

TEST_F(NpcAITest, NewVisitorWearsABodyAndAHandThatFollowsItsRightHand) {
  NpcAI* v = MakeVisitor({5, 0, 5});
  ASSERT_TRUE(v->animator());
  ASSERT_TRUE(v->agent);
  EXPECT_TRUE(v->agent->agent);
  GameObject* body = v->animator()->gameObject();
  EXPECT_EQ(body->transform()->parent(), v->transform());
  EXPECT_EQ(body->transform()->localPosition(), Vector3::zero());
  ASSERT_TRUE(v->hand);
  EXPECT_EQ(v->hand->transform()->parent(), v->transform());
  // The hand is a child of the visitor and not of the bone, so it reaches the bone only once a
  // frame has moved it there.
  StepFrames(1);
  const Vector3 bone = Child(body, "Hips/RightHand")->transform()->position();
  EXPECT_NEAR(
      Vector3::Distance(v->hand->transform()->position(), bone + Vector3(0, 0.0016f, 0.0009f)),
      0.0f, 1e-4f);
}

TEST_F(NpcAITest, NumberedBubblesShowLateAndGoAfterTwoSeconds) {
  NpcAI* v = MakeVisitor({0, 0, 0});
  struct Case {
    int type;
    const char* state;  // the state played, "" when none
  };
  // Type 1 shows a bubble but plays no state, so its row has an empty name.
  for (Case c : {Case{1, ""}, Case{2, "emo2"}, Case{3, "emo3"}}) {
    SCOPED_TRACE(c.type);
    // Sets a known state, so that type 1 can be seen to leave it alone and an earlier bubble's
    // state doesn't carry over.
    v->animator()->Play("stop");
    v->ShowEmoji(c.type);
    GameObject* bubble = v->currentEmoji();
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->name(), "emoji_emoji0" + std::to_string(c.type));
    EXPECT_FALSE(bubble->activeFlag());  // appears within 0.2 s
    // An empty name starts with the terminating zero, so *c.state is false and "stop" is expected.
    EXPECT_EQ(v->animator()->GetCurrentAnimatorStateInfo(0).name, *c.state ? c.state : "stop");
    // If 300 frames are five seconds, as in the idle test below, 13 frames are about 0.217 s, just
    // past the delay.
    StepFrames(13);
    EXPECT_TRUE(bubble->activeFlag());
    EXPECT_NEAR(bubble->transform()->position().y - v->transform()->position().y, 10.0f, 1e-4f);
    // This is frame 113 since the call, less than two seconds after the bubble appeared; the next
    // step goes to frame 143, which is more.
    StepFrames(100);
    EXPECT_TRUE(v->currentEmoji());
    StepFrames(30);  // 2 s after it appeared
    EXPECT_FALSE(v->currentEmoji());
  }
}

TEST_F(NpcAITest, BubbleHangsByItsRootAndFollowsTheVisitor) {
  NpcAI* v = MakeVisitor({0, 0, 0});
  GameObject* bubble = v->ShowEmoji("qp_kafei");
  ASSERT_TRUE(bubble);
  // The template's "root" child is 1 below its origin, so the bubble's origin stands 1 above
  // the wrapper.
  ASSERT_EQ(bubble->transform()->childCount(), 1);
  GameObject* tpl = bubble->transform()->children()[0]->gameObject();
  EXPECT_NEAR(tpl->transform()->position().y - bubble->transform()->position().y, 1.0f, 1e-4f);
  // Walking along x separates the two checks: the gap in x may lag by a step while the height has
  // to stay at 10.
  v->agent->StartMove({30, 0, 0});
  StepFrames(30);
  const Vector3 gap = bubble->transform()->position() - v->transform()->position();
  EXPECT_NEAR(gap.x, 0.0f, 0.3f);  // followed, one frame behind at most
  EXPECT_NEAR(gap.y, 10.0f, 1e-3f);

  v->ShowShopEmoji(buildingType::ticket);  // no order bubble: the current one stays
  v->ShowShopEmoji(buildingType::muma);
  EXPECT_EQ(v->currentEmoji(), bubble);
  // The Ref turns false when the object is destroyed, which a raw pointer can't show. The old
  // bubble goes only with the next frame, although currentEmoji() already gives the new one.
  const Ref<GameObject> order = bubble;
  v->ShowShopEmoji(buildingType::bear);  // replaced: never two at once
  ASSERT_TRUE(v->currentEmoji());
  EXPECT_EQ(v->currentEmoji()->name(), "emoji_qp_xiong");
  StepFrames(1);
  EXPECT_FALSE(order);
  v->ClearEmoji();
  EXPECT_FALSE(v->currentEmoji());
}

TEST_F(NpcAITest, SeatPosesAndTalk) {
  NpcAI* v = MakeVisitor({0, 0, 0});
  // Both 0 and -1 leave the choice of pose to PlaySit, so repeated calls check only the range 1 to
  // 3. The fixed pose 2 is checked after the loop.
  for (int i = 0; i < 30; ++i) {
    v->PlaySit(i % 2 == 0 ? 0 : -1);
    const int pose = v->animator()->GetInt("sit");
    EXPECT_GE(pose, 1);
    EXPECT_LE(pose, 3);
  }
  v->PlaySit(2);
  EXPECT_EQ(v->animator()->GetInt("sit"), 2);
  EXPECT_EQ(v->animator()->GetCurrentAnimatorStateInfo(0).name, "sit");
  bool saw1 = false, saw2 = false;
  // One call can't show that both talks occur. With even odds, forty calls would miss one of them
  // about once in 5 * 10^11 tries.
  for (int i = 0; i < 40; ++i) {
    v->PlayTalk();
    const std::string s = v->animator()->GetCurrentAnimatorStateInfo(0).name;
    saw1 = saw1 || s == "talk1";
    saw2 = saw2 || s == "talk2";
    EXPECT_TRUE(s == "talk1" || s == "talk2") << s;
  }
  EXPECT_TRUE(saw1 && saw2);
  EXPECT_FLOAT_EQ(v->animator()->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(NpcAITest, IdleAnimationMovesOnEveryFiveSecondsAboutHalfTheTime) {
  GameObject* body = ResourceHelper::LoadRes("Test/body");
  auto* idle = body->AddComponent<npcAnimation>();
  Animator* ani = body->GetComponent<Animator>();
  StepFrames(1);
  EXPECT_EQ(ani->GetInt("Idle"), idle->idleNum);
  int changes = 0, previous = idle->idleNum;
  for (int period = 0; period < 200; ++period) {
    StepFrames(300);
    const int now = ani->GetInt("Idle");
    // The idle number either stays or moves one on in the ring 1, 2, 3, 1: from 3, 3 % 3 + 1 gives
    // 1. Stepping by one period allows at most one move between two readings.
    ASSERT_TRUE(now == previous || now == previous % 3 + 1) << previous << " -> " << now;
    changes += now != previous;
    previous = now;
  }
  // 200 * 0.55 gives 110 expected changes with a standard deviation of about 7, so the bounds lie
  // some four deviations away on either side.
  EXPECT_GT(changes, 80);  // odds 0.55 over 200 periods
  EXPECT_LT(changes, 140);
}

// Which queue MoveToNextPos picks among two stands, from their queue lengths and the stand left
// last; "exit" when the visitor heads home.
TEST_F(NpcAITest, NextShopIsTheShortestQueueTiesToTheEarlierNeverTheOneJustLeft) {
  struct Case {
    const char* name;
    int firstLength, secondLength;
    bool leftFirst;  // the visitor was served at the first stand just before
    bool secondFull;
    const char* expect;  // "first", "second" or "exit"
  };
  const Case cases[] = {
      {"shorter second", 2, 1, false, false, "second"},
      {"tie goes to the earlier", 1, 1, false, false, "first"},
      {"never the one just left", 0, 3, true, false, "second"},
      {"only the one just left has room", 0, 0, true, true, "exit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildingManager* registry = MakeRegistry();
    ShopBuilding* first = MakeShop(registry, buildingType::coffee, {-30, 0, 30}, 1, 4);
    ShopBuilding* second = MakeShop(registry, buildingType::bear, {30, 0, 30}, 1, 4);
    NpcAI* v = MakeVisitor({0, 0, 0});
    // The visitor has to be sent to the first stand by its own choice, so that lastShop() is set.
    // With three queued at the second the first is shorter; in the last case both are empty and
    // the tie goes to the earlier.
    if (c.leftFirst) {
      for (int i = 0; i < c.secondLength; ++i) second->AddToLine(MakeVisitor({30, 0, 30}));
      v->MoveToNextPos();  // to the first, which is shorter
      ASSERT_EQ(v->line->shop.get(), first);
      ASSERT_EQ(v->lastShop(), first);
    }
    // Filled only after the move above, so the stand just left is the one place with room.
    if (c.secondFull) Fill(second);
    for (int i = 0; i < c.firstLength; ++i) first->AddToLine(MakeVisitor({-30, 0, 30}));
    if (!c.leftFirst)
      for (int i = 0; i < c.secondLength; ++i) second->AddToLine(MakeVisitor({30, 0, 30}));
    // Read after the set-up move, which spends a visit of its own, so that only the move under
    // test is counted.
    const int visitsBefore = v->gotoShopCount();
    v->MoveToNextPos();
    // The order of the tests matters: the line is checked for null before its shop is read.
    const std::string went = v->isStopMove()                ? "exit"
                             : !v->line                     ? "nowhere"
                             : v->line->shop.get() == first ? "first"
                                                            : "second";
    EXPECT_EQ(went, c.expect);
    if (went == "exit") {
      EXPECT_EQ(v->gotoShopCount(), visitsBefore);  // visits left, but nowhere to go
      EXPECT_EQ(v->agent->targetPos, Vector3(-80, 0, -80));
    } else {
      EXPECT_EQ(v->gotoShopCount(), visitsBefore - 1);
    }
    if (c.leftFirst) {  // it left the first stand's queue, which moved up
      for (const Ref<GameObject>& queued : first->npcLineList[0]->npcLine)
        EXPECT_NE(queued.get(), v->gameObject());
    }
    // The next case makes its own registry, so this one is destroyed first, and the frame lets
    // that take effect.
    Destroy(registry->gameObject());
    StepFrames(1);
  }
}

TEST_F(NpcAITest, NewVisitorQueuesAtTheBoothOrTurnsBackWhenAllIsFull) {
  BuildingManager* registry = MakeRegistry({-60, 0, 0});
  ShopBuilding* booth = MakeShop(registry, buildingType::ticket, {0, 0, 40}, 2, 1);
  ShopBuilding* stand = MakeShop(registry, buildingType::coffee, {40, 0, 40}, 1, 1);
  Fill(stand);
  // Made with true, the visitor looks for its queue by itself in its first frame; the test makes
  // no MoveToNextPos call.
  NpcAI* entering = MakeVisitor({0, 0, 0}, true);
  StepFrames(1);  // its first frame: the booth has room although the stand is full
  ASSERT_TRUE(entering->line);
  EXPECT_EQ(entering->line->shop.get(), booth);
  EXPECT_EQ(entering->gotoShopCount(), 1);  // one stand: one visit
  EXPECT_FALSE(entering->isStopMove());

  // Now the booth is full as well as the stand, so the next visitor has nowhere to queue.
  Fill(booth);
  NpcAI* late = MakeVisitor({0, 0, 0}, true);
  StepFrames(1);
  EXPECT_FALSE(late->line);
  EXPECT_TRUE(late->isStopMove());
  EXPECT_EQ(late->gotoShopCount(), 0);
  for (const Ref<NPCLine>& line : booth->npcLineList)
    for (const Ref<GameObject>& queued : line->npcLine) EXPECT_NE(queued.get(), late->gameObject());
  // Held as a Ref because the visitor is destroyed on arrival, after which the raw pointer must
  // not be used.
  const Ref<GameObject> leaving = late->gameObject();
  // Stops as soon as the visitor is gone; the limit of 900 frames turns one that is stuck into a
  // failure instead of an endless loop.
  for (int i = 0; i < 900 && leaving; ++i) StepFrames(1);
  EXPECT_FALSE(leaving) << "the visitor never reached the exit";
}

TEST_F(NpcAITest, BoothOnlyParkSendsServedVisitorsStraightHome) {
  BuildingManager* registry = MakeRegistry({-40, 0, 0});
  ShopBuilding* booth = MakeShop(registry, buildingType::ticket, {0, 0, 20});
  NpcAI* v = MakeVisitor({0, 0, 0}, true);
  StepFrames(1);
  ASSERT_EQ(v->line->shop.get(), booth);
  // The visitor must have come to rest in the queue before the sale is played out.
  WalkUntilStill({v});
  // Given only so that MoveToNext has a bubble to clear, which is checked below.
  v->ShowShopEmoji(buildingType::coffee);
  v->MoveToNext();  // as the booth does after a sale
  EXPECT_FALSE(v->line);
  EXPECT_FALSE(v->currentEmoji());
  EXPECT_EQ(v->animator()->GetCurrentAnimatorStateInfo(0).name, "stop");
  EXPECT_EQ(booth->npcLineList[0]->GetNPCLineCount(), 0);
  EXPECT_TRUE(v->isStopMove());
  // The park has no stand besides the booth, so there are no visits to make and the visitor heads
  // for the exit at once.
  EXPECT_EQ(v->gotoShopCount(), 0);
  const Ref<GameObject> leaving = v->gameObject();
  StepFrames(3);
  EXPECT_TRUE(leaving);  // walking to the exit
  for (int i = 0; i < 900 && leaving; ++i) StepFrames(1);
  EXPECT_FALSE(leaving);
}

TEST_F(NpcAITest, CarryingLayerWeighsInFromTheFrameTheHandHoldsGoods) {
  BuildingManager* registry = MakeRegistry();
  MakeShop(registry, buildingType::ticket, {0, 0, 20});
  NpcAI* v = MakeVisitor({0, 0, 0}, true);
  StepFrames(2);
  EXPECT_FLOAT_EQ(v->animator()->GetLayerWeight(1), 0.0f);
  EXPECT_TRUE(v->animator()->GetBool("moving"));  // on its way to the booth
  // The cup is a bare object with no component. Being a child of the hand is enough to count as
  // goods.
  GameObject* cup = GameObject::Create("cup", v->hand->transform());
  StepFrames(1);
  // The weight goes from 0 to 0.6 within one frame, with no blend in between.
  EXPECT_FLOAT_EQ(v->animator()->GetLayerWeight(1), 0.6f);
  Destroy(cup);
  // Two frames are allowed here against one above, because Destroy doesn't remove the cup at once.
  StepFrames(2);
  EXPECT_FLOAT_EQ(v->animator()->GetLayerWeight(1), 0.0f);
  WalkUntilStill({v});
  // The "moving" flag is checked a frame after the visitor stands still, which gives the
  // animator's value time to follow.
  StepFrames(1);
  EXPECT_FALSE(v->animator()->GetBool("moving"));
}

}  // namespace
}  // namespace fg::testing
