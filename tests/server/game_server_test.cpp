// `fairground serve`'s server as pages meet it, on 127.0.0.1: the first snapshot whole and
// then deltas, a drag that walks the worker, the busy message and the take-over, and the
// connections it refuses or closes.
#include "server/game_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <set>

#include "server/test_page.h"
#include "server/transforms_reader.h"

namespace fg {
namespace {

using testing::ServerThread;
using testing::TestPage;

ServeOptions Options(float speed = 1.0f) {
  ServeOptions o;
  o.speed = speed;
  return o;
}

// The id of the first added object of `kind` in a snapshot, 0 for none.
uint32_t FindKind(const nlohmann::json& snapshot, const std::string& kind) {
  for (const auto& object : snapshot.value("added", nlohmann::json::array()))
    if (object["kind"] == kind) return object["id"].get<uint32_t>();
  return 0;
}

TEST(GameServer, APageGetsTheParkWholeThenWhatChanged) {
  ServerThread server(Options());
  ASSERT_NE(server.port(), 0);
  TestPage page;
  ASSERT_TRUE(page.Connect(server.port()));
  auto hello = page.ReadType("hello");
  ASSERT_TRUE(hello);
  EXPECT_EQ((*hello)["protocol"], 1);
  EXPECT_EQ((*hello)["role"], "player");
  EXPECT_EQ((*hello)["screen"], nlohmann::json::array({1080, 1920}));
  auto first = page.ReadType("snapshot");
  ASSERT_TRUE(first);
  EXPECT_TRUE((*first)["full"]);
  EXPECT_NE(FindKind(*first, "worker"), 0u);
  EXPECT_NE(FindKind(*first, "building"), 0u);
  EXPECT_FALSE((*first)["cells"].empty());
  EXPECT_TRUE((*first)["hud"].contains("money"));
  EXPECT_TRUE((*first)["hud"].contains("levelLabel"));
  auto next = page.ReadType("snapshot");
  ASSERT_TRUE(next);
  EXPECT_FALSE((*next)["full"]);
  EXPECT_EQ((*next)["seq"], (*first)["seq"].get<int>() + 1);
  EXPECT_GT((*next)["frame"].get<int64_t>(), (*first)["frame"].get<int64_t>());
  // A delta leaves out what the page has: far smaller than the whole park.
  EXPECT_LT(next->dump().size() * 4, first->dump().size());
}

TEST(GameServer, ADragWalksTheWorkerTheWayOfTheDrag) {
  ServerThread server(Options(2.0f));
  TestPage page;
  ASSERT_TRUE(page.Connect(server.port()));
  auto first = page.ReadType("snapshot");
  ASSERT_TRUE(first);
  const uint32_t worker = FindKind(*first, "worker");
  ASSERT_NE(worker, 0u);
  testing::TransformsReader transforms;
  ASSERT_TRUE(page.ReadType("snapshot"));  // the binary frame of the first came before this
  auto apply = [&] { return testing::Applies(transforms, page.lastBinary); };
  ASSERT_TRUE(apply());
  // Let the level settle before the drag.
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(page.ReadType("snapshot"));
    ASSERT_TRUE(apply());
  }
  const float startX = transforms.objects[worker].x(), startZ = transforms.objects[worker].z();
  // Down at the stick's centre and up the screen: the camera looks along +z.
  ASSERT_TRUE(page.Send(R"({"type":"pointer","phase":"down","x":540,"y":700})"));
  ASSERT_TRUE(page.Send(R"({"type":"pointer","phase":"move","x":540,"y":850})"));
  // The page may read snapshots from well before the server heard the drag (they wait in the
  // socket): read on until he has gone some way, or for ten seconds.
  float dx = 0.0f, dz = 0.0f;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (dz <= 10.0f && std::chrono::steady_clock::now() < end) {
    ASSERT_TRUE(page.ReadType("snapshot"));
    ASSERT_TRUE(apply());
    dx = transforms.objects[worker].x() - startX;
    dz = transforms.objects[worker].z() - startZ;
  }
  ASSERT_TRUE(page.Send(R"({"type":"pointer","phase":"up","x":540,"y":850})"));
  EXPECT_GT(dz, 10.0f) << "dx " << dx;
  EXPECT_LT(std::fabs(dx), dz);
}

TEST(GameServer, ASecondPageIsBusyAndMayTakeOver) {
  ServerThread server(Options());
  TestPage first, second;
  ASSERT_TRUE(first.Connect(server.port()));
  ASSERT_TRUE(first.ReadType("snapshot"));
  ASSERT_TRUE(second.Connect(server.port(), "http://localhost:" + std::to_string(server.port())));
  auto hello = second.ReadType("hello");
  ASSERT_TRUE(hello);
  EXPECT_EQ((*hello)["role"], "waiting");
  auto busy = second.ReadType("busy");
  ASSERT_TRUE(busy);
  EXPECT_EQ((*busy)["text"], "another page is playing this park");
  // A waiting page steers nothing and gets no snapshots.
  ASSERT_TRUE(second.Send(R"({"type":"pointer","phase":"down","x":540,"y":700})"));
  EXPECT_FALSE(second.ReadType("snapshot", 0.5));

  ASSERT_TRUE(second.Send(R"({"type":"takeOver"})"));
  auto told = first.ReadType("takenOver");
  ASSERT_TRUE(told);
  EXPECT_EQ((*told)["text"], "another page took over this park");
  EXPECT_EQ(first.WaitClosed(), 4000);
  auto now = second.ReadType("hello");
  ASSERT_TRUE(now);
  EXPECT_EQ((*now)["role"], "player");
  auto snapshot = second.ReadType("snapshot");
  ASSERT_TRUE(snapshot);
  EXPECT_TRUE((*snapshot)["full"]);
}

TEST(GameServer, ABadMessageClosesOnlyItsConnection) {
  ServerThread server(Options());
  TestPage player, other;
  ASSERT_TRUE(player.Connect(server.port()));
  ASSERT_TRUE(player.ReadType("snapshot"));
  ASSERT_TRUE(other.Connect(server.port()));
  ASSERT_TRUE(other.ReadType("busy"));
  ASSERT_TRUE(other.Send(R"({"type":"pointer","phase":"down","x":5000,"y":1})"));
  auto error = other.ReadType("error");
  ASSERT_TRUE(error);
  EXPECT_EQ((*error)["reason"], "pointer: x out of range 0..1080");
  EXPECT_EQ(other.WaitClosed(), 1008);
  EXPECT_TRUE(server.Logged("closed a page: pointer: x out of range 0..1080"));
  // The player's park plays on.
  auto before = player.ReadType("snapshot");
  auto after = player.ReadType("snapshot");
  ASSERT_TRUE(before && after);
  EXPECT_GT((*after)["frame"].get<int64_t>(), (*before)["frame"].get<int64_t>());

  // Other bad messages: not JSON, binary, over the size limit.
  const std::pair<std::string, bool> bad[] = {
      {"{\"type\":", false}, {"\x54\x01", true}, {std::string(2000, ' '), false}};
  for (const auto& [text, binary] : bad) {
    TestPage page;
    ASSERT_TRUE(page.Connect(server.port()));
    ASSERT_TRUE(page.Send(text, binary));
    EXPECT_EQ(page.WaitClosed(), text.size() > 1024 ? 1009 : 1008) << text.substr(0, 10);
  }
  EXPECT_TRUE(server.Logged("closed a page: a binary message"));
  EXPECT_TRUE(server.Logged("over the limit of 1024 bytes"));
}

TEST(GameServer, MuteSetsTheGamesSavedSetting) {
  ServerThread server(Options());
  TestPage page;
  ASSERT_TRUE(page.Connect(server.port()));
  auto first = page.ReadType("snapshot");
  ASSERT_TRUE(first);
  EXPECT_EQ((*first)["hud"]["muted"], false);
  ASSERT_TRUE(page.Send(R"({"type":"mute","on":true})"));
  bool muted = false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!muted && std::chrono::steady_clock::now() < end) {
    auto s = page.ReadType("snapshot");
    ASSERT_TRUE(s);
    muted = s->contains("hud") && (*s)["hud"].value("muted", false);
  }
  EXPECT_TRUE(muted);
}

TEST(GameServer, TheAutopilotPlaysUntilThePersonTouchesAndTheMusicIsHeard) {
  ServeOptions options = Options(2.0f);
  options.autopilot = true;
  ServerThread server(options);
  TestPage page;
  ASSERT_TRUE(page.Connect(server.port()));
  auto hello = page.ReadType("hello");
  ASSERT_TRUE(hello);
  EXPECT_EQ((*hello)["autopilot"], true);
  // The park's music starts on its own, as a message naming the content file.
  auto sound = page.ReadType("sound");
  ASSERT_TRUE(sound);
  EXPECT_EQ((*sound)["channel"], "music");
  EXPECT_EQ((*sound)["file"].get<std::string>().rfind("music/", 0), 0u) << *sound;
  ASSERT_TRUE(page.Send(R"({"type":"pointer","phase":"down","x":540,"y":700})"));
  bool handed = false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!handed && std::chrono::steady_clock::now() < end) {
    auto s = page.ReadType("snapshot");
    ASSERT_TRUE(s);
    handed = s->contains("hud") && (*s)["hud"].contains("autopilot") && !(*s)["hud"]["autopilot"];
  }
  EXPECT_TRUE(handed);
  EXPECT_TRUE(server.Logged("the person took over from the autopilot"));
}

TEST(GameServer, FillsTheParkWithTheVisitorsAskedFor) {
  ServeOptions options = Options(4.0f);
  options.visitors = 40;
  ServerThread server(options);
  TestPage page;
  ASSERT_TRUE(page.Connect(server.port()));
  std::set<uint32_t> visitors;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (visitors.size() < 40 && std::chrono::steady_clock::now() < end) {
    auto s = page.ReadType("snapshot");
    ASSERT_TRUE(s);
    for (const auto& object : s->value("added", nlohmann::json::array()))
      if (object["kind"] == "visitor") visitors.insert(object["id"].get<uint32_t>());
    for (const auto& id : s->value("removed", nlohmann::json::array()))
      visitors.erase(id.get<uint32_t>());
  }
  EXPECT_GE(visitors.size(), 40u);
}

TEST(GameServer, RefusesAnotherOrigin) {
  ServerThread server(Options());
  int status = 0;
  TestPage evil;
  EXPECT_FALSE(evil.Connect(server.port(), "http://evil.example", &status));
  EXPECT_EQ(status, 403);
  TestPage otherPort;
  EXPECT_FALSE(otherPort.Connect(server.port(), "http://127.0.0.1:1", &status));
  EXPECT_EQ(status, 403);
  EXPECT_TRUE(server.Logged("refused a WebSocket from another origin"));
}

}  // namespace
}  // namespace fg
