#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "framework/delay/thread_helper.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(ThreadHelperTest, DropsWorkUntilItsFirstFrameAndKeepsOneInstance) {
  Runtime runtime;
  GameObject* first = GameObject::Create("helper");
  auto* helper = first->AddComponent<ThreadHelper>();
  int32_t runs = 0;
  ThreadHelper::RunInMainThread([&] { ++runs; });  // no instance yet: dropped
  EXPECT_EQ(ThreadHelper::instance(), nullptr);
  runtime.Step(kFrame);
  EXPECT_EQ(ThreadHelper::instance(), helper);
  EXPECT_TRUE(first->persistent());
  EXPECT_EQ(runs, 0);

  Ref<GameObject> second(GameObject::Create("second"));
  second->AddComponent<ThreadHelper>();
  runtime.Step(kFrame);
  EXPECT_FALSE(second);  // a second helper removes its object
  EXPECT_EQ(ThreadHelper::instance(), helper);

  Ref<ThreadHelper> held = ThreadHelper::instance();
  Destroy(first);
  runtime.Step(kFrame);
  EXPECT_EQ(ThreadHelper::instance(), nullptr);
  EXPECT_FALSE(held);  // a handle kept across frames knows the helper is gone
  ThreadHelper::RunInMainThread([&] { ++runs; });
  EXPECT_EQ(runs, 0);
}

TEST(ThreadHelperTest, RunsBothQueuesInOrderIncludingWorkQueuedWhileDraining) {
  Runtime runtime;
  auto* helper = GameObject::Create("helper")->AddComponent<ThreadHelper>();
  runtime.Step(kFrame);
  std::vector<std::string> seen;
  helper->AddRunINMainThreadWithMessage([&](const std::string& m) { seen.push_back("msg " + m); },
                                        "hello");
  ThreadHelper::RunInMainThread([&] {
    seen.push_back("a");
    ThreadHelper::RunInMainThread([&] { seen.push_back("queued by a"); });
  });
  helper->AddRunINMainThread(nullptr);  // empty entries are skipped
  helper->AddRunINMainThread([&] { seen.push_back("b"); });
  EXPECT_TRUE(seen.empty());
  runtime.Step(kFrame);
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "queued by a", "msg hello"}));
  runtime.Step(kFrame);
  EXPECT_EQ(seen.size(), 4u);
}

// Producers post while the main thread keeps stepping; every action runs once, on the main
// thread, and each producer's actions run in the order it posted them.
TEST(ThreadHelperTest, ActionsPostedFromManyThreadsAllRunOnTheMainThread) {
  Runtime runtime;
  GameObject::Create("helper")->AddComponent<ThreadHelper>();
  runtime.Step(kFrame);

  constexpr int kThreads = 4;
  constexpr int kPerThread = 2000;
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::vector<int>> order(kThreads);  // written on the main thread only
  int32_t offMain = 0;
  std::atomic<int> done{0};

  std::vector<std::thread> producers;
  for (int t = 0; t < kThreads; ++t) {
    producers.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        ThreadHelper::RunInMainThread([&, t, i] {
          if (std::this_thread::get_id() != mainThread) ++offMain;
          order[t].push_back(i);
        });
      }
      done.fetch_add(1);
    });
  }
  // Bounded only to end a broken run; the test measures no time.
  for (int frame = 0; frame < 1000000 && done.load() < kThreads; ++frame) runtime.Step(kFrame);
  for (auto& p : producers) p.join();
  runtime.Step(kFrame);

  EXPECT_EQ(offMain, 0);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(order[t].size(), static_cast<size_t>(kPerThread)) << "thread " << t;
    for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(order[t][i], i) << "thread " << t;
  }
}

}  // namespace
}  // namespace fg
