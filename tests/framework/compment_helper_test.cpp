/*
 * Runs the component helpers, the animated button and the singleton base on live game objects. The
 * tests build a small hierarchy, call a helper and check what holds at once. Where destruction or
 * animation is involved they then step frames and check again, because that part finishes later.
 * The checks before and after a step therefore pin different promises and should not be merged.
 */
#include "runtime/runtime_fixture.h"

namespace fg::testing {
namespace {

// Has no behaviour of its own; it is there to be attached, found and counted.
struct Marker : Component {
  int id = 0;
};

// Lists names in sibling order, so one comparison covers both who the children are and how they
// are ordered.
std::vector<std::string> ChildNames(Transform* t) {
  std::vector<std::string> names;
  for (Transform* c : t->children()) names.push_back(c->gameObject()->name());
  return names;
}

TEST_F(RuntimeTest, GetOrAddAttachesOneComponentOnly) {
  GameObject* go = GameObject::Create("visitor");
  Marker* first = CompmentHelper::GetOrAddCompmentToObject<Marker>(go->transform());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(CompmentHelper::GetOrAddCompmentToObject<Marker>(go->transform()), first);
  EXPECT_EQ(CompmentHelper::GetOrAddCompment<Marker>(go), first);
  EXPECT_EQ(CompmentHelper::GetAddCompment<Marker>(go), first);
  // Equal pointers alone would not rule out an extra component, hence the count.
  EXPECT_EQ(go->GetComponents<Marker>().size(), 1u);
  EXPECT_EQ(CompmentHelper::GetOrAddCompment<Marker>(nullptr), nullptr);

  CompmentHelper::RemoveCompmentToObject<Marker>(go->transform());
  CompmentHelper::RemoveCompmentToObject<Marker>(nullptr);
  // A removed component can no longer be found even before the frame ends.
  EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
  StepFrames(1);
  EXPECT_NE(CompmentHelper::GetOrAddCompment<Marker>(go), nullptr);  // attached anew
}

TEST_F(RuntimeTest, SetButtonCallAddsToButtonsAndReplacesAnObjectButtonsCall) {
  GameObject* root = GameObject::Create("ui");
  auto* std_button = GameObject::Create("std", root->transform())->AddComponent<Button>();
  Transform* deep = GameObject::Create("panel", root->transform())->transform();
  auto* obj_button = GameObject::Create("obj", deep)->AddComponent<ObjectButton>();
  auto* anim_button = GameObject::Create("anim", root->transform())->AddComponent<AnimatedButton>();
  std::vector<std::string> calls;
  auto note = [&](std::string s) { return [&calls, s] { calls.push_back(s); }; };

  // Registering twice tells adding from replacing: the standard and animated buttons run both
  // calls on one click, while the object button keeps only the last, "obj1".
  for (int i = 0; i < 2; ++i) {
    CompmentHelper::SetButtonCall(root->transform(), "std", note("std"));
    CompmentHelper::SetButtonCall(root->transform(), "panel/obj", note("obj" + std::to_string(i)));
    CompmentHelper::SetButtonCall(root->transform()->Find("anim")->gameObject(), note("anim"));
  }
  // A path that leads nowhere, a null object and an object without a button are all passed over,
  // so "x" never appears among the calls.
  CompmentHelper::SetButtonCall(root->transform(), "missing", note("x"));
  CompmentHelper::SetButtonCall(nullptr, note("x"));
  CompmentHelper::SetButtonCall(root->transform(), "", note("x"));  // the root has no button

  std_button->Click();
  obj_button->Click();
  anim_button->Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"std", "std", "obj1", "anim", "anim"}));
}

TEST_F(RuntimeTest, SetButtonCallPrefersTheStandardButton) {
  GameObject* go = GameObject::Create("both");
  auto* button = go->AddComponent<Button>();
  auto* object_button = go->AddComponent<ObjectButton>();
  CompmentHelper::SetButtonCall(go, [] {});
  // With both kinds on one object only the standard button receives the call, so a click is not
  // handled twice.
  EXPECT_EQ(button->onClick.listenerCount(), 1u);
  EXPECT_FALSE(object_button->clickcall);
}

TEST_F(RuntimeTest, AnimatedButtonDipsAndGrowsBackToItsSize) {
  GameObject* go = GameObject::Create("play");
  go->transform()->set_localScale({2, 2, 2});
  auto* b = go->AddComponent<AnimatedButton>();
  runtime.set_timeScale(0.0f);  // a paused game's buttons still animate
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  b->Click();
  EXPECT_EQ(clicks, 1);
  // The dip is immediate and relative to the size at rest: nine tenths of 2 is 1.8.
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.8f);
  StepFrames(3);
  const float mid = go->transform()->localScale().x;
  EXPECT_GT(mid, 1.8f);
  EXPECT_LT(mid, 2.0f);
  b->Click();  // again mid-dip: dips from the size at rest
  // Taking the current size as the base would give less, for instance 1.71 from 1.9, and quick
  // repeated clicks would shrink the button for good.
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.8f);
  StepFrames(12);
  EXPECT_FALSE(b->IsPressing());
  // Compared exactly: the animation has to end on the stored size, not merely near it.
  EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));
}

TEST_F(RuntimeTest, MoveAllChildKeepsOrderAndIgnoresItself) {
  Transform* from = GameObject::Create("from")->transform();
  Transform* to = GameObject::Create("to")->transform();
  GameObject::Create("kept", to);
  for (const char* n : {"a", "b", "c"}) GameObject::Create(n, from);
  from->GetChild(1)->set_position({5, 0, 0});

  // Moving children to their own parent must neither reorder nor lose them.
  CompmentHelper::MoveAllChild(from, from);
  EXPECT_EQ(ChildNames(from), (std::vector<std::string>{"a", "b", "c"}));
  // The offset makes the position check below meaningful: a child that kept its local position
  // would end up at x = 6 instead of 5.
  to->set_position({1, 0, 0});
  CompmentHelper::MoveAllChild(from, to);
  EXPECT_EQ(from->childCount(), 0);
  EXPECT_EQ(ChildNames(to), (std::vector<std::string>{"kept", "a", "b", "c"}));
  EXPECT_EQ(to->GetChild(2)->position(), Vector3(5, 0, 0));

  // Into one of its own children: that child cannot move below itself and stays.
  Transform* inner = to->GetChild(1);
  LogCapture log;
  CompmentHelper::MoveAllChild(to, inner);
  EXPECT_EQ(ChildNames(to), (std::vector<std::string>{"a"}));
  EXPECT_EQ(ChildNames(inner), (std::vector<std::string>{"kept", "b", "c"}));
  // The refused move is reported in the log, and the remaining siblings are still moved.
  EXPECT_TRUE(log.Contains("cannot become a child"));
}

TEST_F(RuntimeTest, RemoveAllChildrenDetachesAtOnceAndDestroysAtFrameEnd) {
  Transform* t = GameObject::Create("stack")->transform();
  std::vector<Ref<GameObject>> kids;
  for (int i = 0; i < 3; ++i) kids.emplace_back(GameObject::Create("item", t));
  CompmentHelper::RemoveAllChildren(t);
  EXPECT_EQ(t->childCount(), 0);
  // The object is still reachable until the frame ends, although already marked, so a live
  // reference does not mean that it will stay.
  EXPECT_TRUE(kids[0]);
  EXPECT_TRUE(kids[0]->IsDestroying());
  StepFrames(1);
  for (auto& k : kids) EXPECT_FALSE(k);
}

TEST_F(RuntimeTest, SetZeroPosClearsTheLocalPosition) {
  Transform* parent = GameObject::Create("p")->transform();
  parent->set_position({3, 3, 3});
  Transform* t = GameObject::Create("c", parent)->transform();
  t->set_localPosition({1, 2, 3});
  CompmentHelper::SetZeroPos(t);
  // Only the offset from the parent is cleared, so the child lands on the parent and not at the
  // world origin.
  EXPECT_EQ(t->position(), Vector3(3, 3, 3));
}

struct Sdk : Singleton<Sdk> {};

TEST_F(RuntimeTest, SecondSingletonDestroysItsOwnObject) {
  // Asking for the instance does not create one; it is null until a component has been attached.
  EXPECT_EQ(Sdk::Ins(), nullptr);
  Sdk* first = GameObject::Create("sdk")->AddComponent<Sdk>();
  Ref<GameObject> second = GameObject::Create("sdk2");
  // The later arrival loses: its whole game object goes at the end of the frame, and the first
  // instance stays registered throughout.
  second->AddComponent<Sdk>();
  EXPECT_EQ(Sdk::Ins(), first);
  StepFrames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(Sdk::Ins(), first);

  // Destroying the holder frees the place, so a component attached afterwards becomes the instance
  // instead of being treated as a duplicate.
  Destroy(first->gameObject());
  StepFrames(1);
  EXPECT_EQ(Sdk::Ins(), nullptr);
  Sdk* third = GameObject::Create("sdk3")->AddComponent<Sdk>();
  EXPECT_EQ(Sdk::Ins(), third);
}

}  // namespace
}  // namespace fg::testing
