/*
 * Exercises components that show, hide, destroy or call back after a delay, by stepping a Runtime
 * by hand with chosen frame times, so that no real time passes. Expiry is checked from both sides:
 * the state still holds one frame before the delay is reached and has changed in the frame that
 * reaches it. Destruction is seen through Ref handles, which turn false once their object is gone,
 * so tests keep a Ref where a raw pointer would dangle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/delay/auto_destroy.h"
#include "framework/delay/auto_un_active.h"
#include "framework/delay/delay_active.h"
#include "framework/delay/run_with_delay_with_index.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {
namespace {

struct Plain : Component {};

// GoogleTest builds a new fixture for each test, so every test starts with its own Runtime, and a
// manager or list made in one does not carry over to the next.
class DelayComponentsTest : public ::testing::Test {
 protected:
  void Steps(int n, float step) {
    for (int i = 0; i < n; ++i) runtime.Step(step);
  }
  static int32_t Alive(const std::vector<Ref<GameObject>>& objects) {
    int32_t n = 0;
    for (const auto& o : objects) n += o ? 1 : 0;
    return n;
  }
  Runtime runtime;
};

TEST_F(DelayComponentsTest, DelayActiveShowsEnablesAndDestroysThenTheCarrierGoes) {
  GameObject* bubble = GameObject::Create("bubble");
  auto* script = GameObject::Create("scripted")->AddComponent<Plain>();
  Ref<GameObject> doomed(GameObject::Create("doomed"));

  // Each call returns the separate object that carries the delay. It is held in a Ref because it
  // disappears together with the finished work.
  Ref<GameObject> shows(DelayActive::setDelayActive(0.2f, bubble));
  Ref<GameObject> enables(DelayActive::setDelayEnable(0.2f, script));
  Ref<GameObject> destroys(DelayActive::setDelayDestroy(0.2f, doomed.get()));
  EXPECT_FALSE(bubble->activeFlag());  // hidden at once
  EXPECT_FALSE(script->enabled());
  ASSERT_TRUE(shows && enables && destroys);

  runtime.Step(0.1f);
  EXPECT_FALSE(bubble->activeFlag());
  EXPECT_TRUE(doomed);
  // Two steps of 0.1 s add up to the 0.2 s delay, so all three actions fall due in this frame.
  runtime.Step(0.1f);
  EXPECT_TRUE(bubble->activeFlag());
  EXPECT_TRUE(script->enabled());
  EXPECT_FALSE(doomed);
  EXPECT_FALSE(shows || enables || destroys);  // carriers removed with their work

  // A target gone meanwhile is skipped; a component placed by hand removes only itself.
  GameObject* host = GameObject::Create("host");
  auto* delay = host->AddComponent<DelayActive>();
  GameObject* gone = GameObject::Create("gone");
  delay->activeObj = gone;
  Destroy(gone);
  // The delay was left at its default, which this single step of 0.25 s is enough to cover.
  runtime.Step(0.25f);
  EXPECT_EQ(host->GetComponent<DelayActive>(), nullptr);
  EXPECT_TRUE(Ref<GameObject>(host));
}

TEST_F(DelayComponentsTest, IndexedCallbacksRunSideBySideAndRemoveThemselves) {
  GameObject* obj = GameObject::Create("obj");
  std::vector<int32_t> order;
  auto note = [&](int32_t i) { order.push_back(i); };
  // Each call adds a component of its own, so the delays run independently: index 3 is due in
  // frame 2 (2 × 0.125 = 0.25) and index 7 in frame 4, although 7 was added first.
  RunWithDelayWithIndex::AddDelayCallBack(obj, note, 0.5f, 7);
  RunWithDelayWithIndex::AddDelayCallBack(obj, note, 0.25f, 3);
  EXPECT_EQ(obj->GetComponents<RunWithDelayWithIndex>().size(), 2u);
  Steps(2, 0.125f);
  EXPECT_EQ(order, (std::vector<int32_t>{3}));
  EXPECT_EQ(obj->GetComponents<RunWithDelayWithIndex>().size(), 1u);
  Steps(4, 0.125f);
  EXPECT_EQ(order, (std::vector<int32_t>{3, 7}));
  EXPECT_TRUE(obj->GetComponents<RunWithDelayWithIndex>().empty());
}

TEST_F(DelayComponentsTest, ManagerRemovesFiveExpiredObjectsAFrameOldestFirst) {
  GameObject::Create("manager")->AddComponent<AutoDestroyManager>();
  auto expiring = [](int n) {
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < n; ++i) {
      GameObject* go = GameObject::Create("effect" + std::to_string(i));
      AutoDestroy::SetAutoDestroy(go, 0.5f);
      objects.emplace_back(go);
    }
    return objects;
  };
  std::vector<Ref<GameObject>> ten = expiring(10);
  // 4 × 0.125 reaches the 0.5 s period. Expired objects are only queued in that frame, so all ten
  // are still alive; frame 5 removes indices 0 to 4 and frame 6 the other five.
  Steps(4, 0.125f);  // all expire in frame 4 and are handed in
  EXPECT_EQ(Alive(ten), 10);
  Steps(1, 0.125f);
  EXPECT_EQ(Alive(ten), 5);
  EXPECT_FALSE(ten[4]);
  EXPECT_TRUE(ten[5]);
  Steps(1, 0.125f);
  EXPECT_EQ(Alive(ten), 0);

  // Queued objects that are gone already do not use up the five.
  std::vector<Ref<GameObject>> eight = expiring(8);
  Steps(4, 0.125f);
  // These three leave the queue entries behind without their objects. If they used up places, the
  // next frame would remove only two live objects and three would remain; instead all five go.
  for (int i = 0; i < 3; ++i) DestroyNow(eight[i].get());
  Steps(1, 0.125f);
  EXPECT_EQ(Alive(eight), 0);
}

TEST_F(DelayComponentsTest, WithoutAManagerExpiredObjectsGoAtOnce) {
  std::vector<Ref<GameObject>> objects;
  for (int i = 0; i < 10; ++i) {
    GameObject* go = GameObject::Create("effect");
    AutoDestroy::SetAutoDestroy(go, 0.25f);
    objects.emplace_back(go);
  }
  // No manager exists in this Runtime, so nothing limits removals per frame: all ten go in frame
  // 2, when 0.25 s is reached.
  Steps(1, 0.125f);
  EXPECT_EQ(Alive(objects), 10);
  Steps(1, 0.125f);
  EXPECT_EQ(Alive(objects), 0);
}

TEST_F(DelayComponentsTest, ObjectListTracksAutoDestroyedObjectsAndClearsThem) {
  std::vector<Ref<GameObject>> objects;
  for (float t : {0.25f, 100.0f, 100.0f}) {
    GameObject* go = GameObject::Create("effect");
    AutoDestroy::SetAutoDestroy(go, t);
    objects.emplace_back(go);
  }
  runtime.Step(0.125f);
  AutoDestroyObjectList* list = AutoDestroyObjectList::instance();
  EXPECT_EQ(list->list.size(), 3u);
  EXPECT_EQ(AutoDestroyObjectList::instance(), list);
  // With the step above this makes 15 × 0.125 = 1.875 s. The entry of the object that expired at
  // 0.25 s stays listed until the next step reaches 2 s.
  Steps(14, 0.125f);  // the first is gone; pruning waits for the 2-second mark
  EXPECT_FALSE(objects[0]);
  EXPECT_EQ(list->list.size(), 3u);
  Steps(1, 0.125f);
  EXPECT_EQ(list->list.size(), 2u);

  // The two objects left have 100 s periods, so only this call can account for their removal. The
  // list empties at once, while the objects are checked after a further frame.
  list->ClearAllObjects();
  EXPECT_TRUE(list->list.empty());
  runtime.Step(0.125f);
  EXPECT_EQ(Alive(objects), 0);

  Destroy(list->gameObject());
  runtime.Step(0.125f);
  EXPECT_NE(AutoDestroyObjectList::instance(), nullptr);  // made anew on demand
}

TEST_F(DelayComponentsTest, AutoUnActiveHidesAfterItsPeriod) {
  struct Case {
    float setTime;
    int frames;  // of 0.25 s
  };
  // A SetTime of 0 means the default period of 2 s, hence 8 frames of 0.25 s. The other two cases
  // use their own time: 0.5 s is 2 frames and 3 s is 12.
  for (Case c : {Case{0.0f, 8}, Case{0.5f, 2}, Case{3.0f, 12}}) {
    SCOPED_TRACE(c.setTime);
    GameObject* go = GameObject::Create("shown");
    go->AddComponent<AutoUnActive>()->SetTime = c.setTime;
    Steps(c.frames - 1, 0.25f);
    EXPECT_TRUE(go->activeFlag());
    Steps(1, 0.25f);
    EXPECT_FALSE(go->activeFlag());
    EXPECT_EQ(go->GetComponent<AutoUnActive>(), nullptr);
  }

  GameObject* go = GameObject::Create("restarted");
  auto* hide = go->AddComponent<AutoUnActive>();
  Steps(6, 0.25f);
  hide->set_UnActiveTime(1.0f);  // a new period, counted from now
  EXPECT_EQ(hide->UnActiveTime(), 1.0f);
  // By now 9 × 0.25 = 2.25 s have passed since the start. The object is still shown beyond the
  // default 2 s, so the new period has replaced the old one; it ends with the fourth step after
  // the change.
  Steps(3, 0.25f);
  EXPECT_TRUE(go->activeFlag());
  Steps(1, 0.25f);
  EXPECT_FALSE(go->activeFlag());
}

}  // namespace
}  // namespace fg
