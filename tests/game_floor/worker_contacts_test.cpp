/*
 * Checks that WorkerContacts calls the function set for a touched object's tag and the kind of
 * contact, and reports whether it found one. Each test sets routes, dispatches a contact and reads
 * what First and Second left in the file's globals, which SetUp clears first.
 */
#include "runtime/runtime_fixture.h"

namespace fg::testing {
namespace {

// Each route counts its calls and remembers the object it was handed.
int calls[2];
GameObject* handed = nullptr;
void First(GameObject& touched) { ++calls[0], handed = &touched; }
void Second(GameObject& touched) { ++calls[1], handed = &touched; }

class WorkerContactsTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // The globals outlive a test, so counts from an earlier one would otherwise add to this one's.
    calls[0] = calls[1] = 0;
    handed = nullptr;
  }
  GameObject* Tagged(const char* tag) {
    GameObject* go = GameObject::Create(tag);
    go->set_tag(tag);
    return go;
  }
};

TEST_F(WorkerContactsTest, ARouteIsFoundByTheTouchedTagAndTheKindOfContactOnly) {
  // Each test uses tags of its own, so a route set in one cannot answer a dispatch in another.
  WorkerContacts::SetRoute(WorkerContact::stay, "test-routed", &First);
  GameObject* routed = Tagged("test-routed");
  GameObject* other = Tagged("test-unrouted");

  EXPECT_TRUE(WorkerContacts::Dispatch(WorkerContact::stay, *routed));
  EXPECT_EQ(handed, routed);
  // The tag matches but the route was set for stay alone, so the other kinds find nothing and the
  // count remains 1.
  for (WorkerContact kind : {WorkerContact::enter, WorkerContact::exit, WorkerContact::collision})
    EXPECT_FALSE(WorkerContacts::Dispatch(kind, *routed));
  EXPECT_FALSE(WorkerContacts::Dispatch(WorkerContact::stay, *other));
  EXPECT_EQ(calls[0], 1);
}

TEST_F(WorkerContactsTest, ALaterRouteForTheSameTagReplacesTheFirstAndNullRemovesIt) {
  GameObject* touched = Tagged("test-replaced");
  WorkerContacts::SetRoute(WorkerContact::enter, "test-replaced", &First);
  WorkerContacts::SetRoute(WorkerContact::enter, "test-replaced", &Second);
  WorkerContacts::Dispatch(WorkerContact::enter, *touched);
  EXPECT_EQ(calls[0], 0);
  EXPECT_EQ(calls[1], 1);

  WorkerContacts::SetRoute(WorkerContact::enter, "test-replaced", nullptr);
  EXPECT_FALSE(WorkerContacts::Dispatch(WorkerContact::enter, *touched));
  EXPECT_EQ(calls[1], 1);
}

}  // namespace
}  // namespace fg::testing
