#pragma once
// Component types with every kind of field, a content folder for test files, and the fixture
// that loads from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fairground.h"
#include "runtime/runtime_fixture.h"
#include "support/temp_dir.h"

namespace fg::testing {

enum class Mood : int32_t { Calm = 0, Cheerful = 1, Grumpy = 2 };

struct Waypoint {
  Vector3 at;
  float wait = 0.5f;
  void VisitFields(FieldVisitor& v) {
    FG_FIELD(v, at);
    FG_FIELD(v, wait);
  }
};

struct Countdown {
  float mLeft = 0.0f;
  float mMax = 1.0f;
  void VisitFields(FieldVisitor& v) {
    FG_FIELD(v, mLeft);
    FG_FIELD(v, mMax);
  }
};

class ResWalker : public Component {
 public:
  bool loop = true;
  int32_t laps = 3;
  int64_t ticks = 0;
  float speed = 2.5f;
  double total = 0.0;
  std::string label = "walker";
  Vector2 size;
  Color tint = Color::white();
  Quaternion facing;
  Mood mood = Mood::Calm;
  Countdown cool;
  std::vector<Waypoint> route;
  std::vector<int32_t> steps;
  std::vector<bool> flags;
  Ref<GameObject> target;
  Ref<ResWalker> partner;
  Ref<Transform> anchor;

  // Seen by Awake (run-time state, not a field).
  float awakeSpeed = -1.0f;
  float awakePartnerSpeed = -1.0f;

  void VisitFields(FieldVisitor& v) override {
    FG_FIELD(v, loop);
    FG_FIELD(v, laps);
    FG_FIELD(v, ticks);
    FG_FIELD(v, speed);
    FG_FIELD(v, total);
    FG_FIELD(v, label);
    FG_FIELD(v, size);
    FG_FIELD(v, tint);
    FG_FIELD(v, facing);
    FG_FIELD(v, mood);
    FG_FIELD(v, cool);
    FG_FIELD(v, route);
    FG_FIELD(v, steps);
    FG_FIELD(v, flags);
    FG_FIELD(v, target);
    FG_FIELD(v, partner);
    FG_FIELD(v, anchor);
  }
  void Awake() override {
    awakeSpeed = speed;
    if (partner) awakePartnerSpeed = partner->speed;
  }
};

class ResMarker : public Component {
 public:
  Ref<ResWalker> owner;
  int32_t awakeCount = 0;
  void VisitFields(FieldVisitor& v) override { FG_FIELD(v, owner); }
  void Awake() override { ++awakeCount; }
};

// The test data folder holding Test/Rig.json.
std::filesystem::path TestDataRoot();

// A fresh runtime, with the content root pointed at a temporary folder (or another folder) for
// the test's lifetime.
class ResourceTest : public RuntimeTest {
 protected:
  ResourceTest();
  ~ResourceTest() override;
  // Writes a file under the temporary content root.
  void WriteContent(const std::string& relative, const std::string& text);

 private:
  TempDir temp_{"fg-content"};
  std::filesystem::path saved_root_;

 protected:
  const std::filesystem::path temp_root = temp_.path();
};

// Loads the rig template of the test data: a root with two children, a grandchild that is
// inactive, and references between them.
class RigTest : public ResourceTest {
 protected:
  RigTest() { Resources::set_contentRoot(TestDataRoot()); }
  GameObject* MakeRig(Transform* parent = nullptr, bool keepWorld = false);
};

// Registers ResWalker and ResMarker (the test program's main does, once).
void RegisterTestComponents();

// The descendant at a path of child names, or null.
GameObject* Child(GameObject* go, const char* path);

}  // namespace fg::testing
