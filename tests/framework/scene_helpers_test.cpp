/*
 * Checks small helpers that change scene objects: colours, images, texts and activity found by
 * child path, parenting, layers, random removal of children, and events on animation clips. The
 * fixture builds one small tree, shop/ui with ring and count below it, and its tests reach into
 * that tree from the root. Calls that find no target are expected to leave things as they are.
 */
#include "runtime/runtime_fixture.h"

namespace fg::testing {
namespace {

TEST(ColorHelper, ChannelsOverTwoFiftyFiveAndAlphaIgnoredInComparison) {
  const Color c = ColorHelper::CreateColor(255, 51, 0);
  EXPECT_EQ(c, Color(1.0f, 0.2f, 0.0f, 1.0f));
  EXPECT_TRUE(ColorHelper::IsSameColor(c, {1.0f, 0.2f, 0.0f, 0.3f}));
  // One float step away from 0.2 already counts as another colour, so the comparison has no
  // tolerance.
  EXPECT_FALSE(ColorHelper::IsSameColor(c, {1.0f, std::nextafter(0.2f, 1.0f), 0.0f, 1.0f}));
}

class FastSetTest : public RuntimeTest {
 protected:
  void SetUp() override {
    root = GameObject::Create("shop")->transform();
    Transform* ui = GameObject::Create("ui", root)->transform();
    // Ring carries only an Image and count only a TextMesh, so each also serves as the object that
    // lacks the other's component.
    ring = GameObject::Create("ring", ui)->AddComponent<Image>();
    label = GameObject::Create("count", ui)->AddComponent<TextMesh>();
  }
  Transform* root;
  Image* ring;
  TextMesh* label;
};

TEST_F(FastSetTest, SetsImageTextAndActivityOnChildrenByPath) {
  ObjectFastSetHelper::SetImageRate(root, "ui/ring", 0.4f);
  ObjectFastSetHelper::SetText(root, "ui/count", "3/10");
  ObjectFastSetHelper::SetActive(root, "ui/ring", false);
  EXPECT_EQ(ring->fillAmount(), 0.4f);
  EXPECT_EQ(label->text(), "3/10");
  EXPECT_FALSE(ring->gameObject()->activeFlag());
  EXPECT_EQ(ObjectFastSetHelper::FindObject(root, "ui/count"), label->gameObject());
  EXPECT_EQ(ObjectFastSetHelper::FindObject(root, ""), root->gameObject());

  // Missing roots, children and components are skipped.
  ObjectFastSetHelper::SetImageRate(root, "ui/count", 0.1f);
  ObjectFastSetHelper::SetText(root, "ui/nothing", "x");
  ObjectFastSetHelper::SetText(nullptr, "ui/count", "x");
  ObjectFastSetHelper::SetActive(root, "nothing", false);
  EXPECT_EQ(label->text(), "3/10");
  EXPECT_EQ(ObjectFastSetHelper::FindObject(root, "ui/nothing"), nullptr);

  TextHelper::ChangeText(label->gameObject(), "4/10");
  TextHelper::ChangeText(ring->gameObject(), "ignored");
  TextHelper::ChangeText(nullptr, "ignored");
  EXPECT_EQ(label->text(), "4/10");
}

TEST_F(FastSetTest, SetParentPutsTheChildOnTheParentsOrigin) {
  root->set_position({10, 0, 10});
  Transform* item = GameObject::Create("item")->transform();
  item->set_position({3, 3, 3});
  // The child's old place is dropped, not carried over: its local position becomes zero, so it
  // moves from (3, 3, 3) to the root's (10, 0, 10).
  ObjectFastSetHelper::SetParent(item, root);
  EXPECT_EQ(item->parent(), root);
  EXPECT_EQ(item->position(), Vector3(10, 0, 10));

  // The layer reaches the root itself, the item just parented to it, and ring two levels down.
  ObjectFastSetHelper::SetAllChildLayer(root->gameObject(), 9);
  for (GameObject* go : {root->gameObject(), ring->gameObject(), item->gameObject()})
    EXPECT_EQ(go->layer(), 9) << go->name();
}

TEST_F(FastSetTest, RandDestroyChildLeftNumKeepsAtMostTheCountAsked) {
  struct Case {
    int32_t leftNum;
    int32_t remain;
  };
  // Which children go is random, so the seed is fixed and only the numbers left are checked.
  RandomHelper::SetSeed(3);
  // Five children exist: asking to keep 7 leaves all 5, and -1 acts like 0 and removes them all.
  for (Case c : {Case{3, 3}, Case{7, 5}, Case{0, 0}, Case{-1, 0}}) {
    Transform* bag = GameObject::Create("bag")->transform();
    std::vector<Ref<GameObject>> kids;
    for (int i = 0; i < 5; ++i) kids.emplace_back(GameObject::Create("gb", bag));
    ObjectFastSetHelper::RandDestroyChildLeftNum(bag->gameObject(), c.leftNum);
    EXPECT_EQ(bag->childCount(), c.remain) << c.leftNum;
    // A Ref turns false once its object is gone. No frame is stepped before the count, so a
    // removal put off to the end of the frame would fail here.
    const auto alive = std::count_if(kids.begin(), kids.end(), [](auto& k) { return bool(k); });
    EXPECT_EQ(alive, c.remain) << "destroyed at once";
  }
}

TEST_F(RuntimeTest, AnimationEventsAddToTheNamedClipAndClearFromAll) {
  Animator* ani = GameObject::Create("body")->AddComponent<Animator>();
  ani->controller.animationClips = {
      {"walk", 1.0f, true, {}}, {"walk", 1.0f, true, {}}, {"sit", 1.0f, true, {{"Old", 0.1f}}}};
  ani->Play("walk");
  // Playing for a few frames moves the animation off its start, so the zero checked below comes
  // from the helper's call.
  StepFrames(6);
  AnimControllerHelper::AddAnimationEvent(ani, "walk", "Footstep", 0.5f);
  auto& clips = ani->controller.animationClips;
  ASSERT_EQ(clips[0].events.size(), 1u);
  EXPECT_EQ(clips[0].events[0].functionName, "Footstep");
  EXPECT_EQ(clips[0].events[0].time, 0.5f);
  EXPECT_TRUE(clips[1].events.empty());  // the first clip of that name only
  EXPECT_EQ(ani->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);  // rebound

  StepFrames(6);
  AnimControllerHelper::AddAnimationEvent(ani, "run", "Footstep", 0.5f);  // no such clip
  // The animator restarts even though no clip matched and no event was added.
  EXPECT_EQ(ani->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  EXPECT_EQ(clips[0].events.size(), 1u);

  // This also removes "Old", which the sit clip had from the start.
  AnimControllerHelper::CleanAllEvent(ani);
  for (const auto& clip : clips) EXPECT_TRUE(clip.events.empty()) << clip.name;
}

}  // namespace
}  // namespace fg::testing
