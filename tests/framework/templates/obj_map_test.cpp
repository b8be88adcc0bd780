/*
 * Checks a map that keeps released objects, hidden, in a list per key and hands them out again
 * shown. An object must first be put under a key, which gives it an ObjMapData marker pointing
 * back to the map; release relies on that marker.
 */
#include <gtest/gtest.h>

#include "fairground.h"
#include "runtime/runtime_fixture.h"

namespace fg::testing {
namespace {

TEST_F(RuntimeTest, ObjMapKeepsReleasedObjectsHiddenUnderTheirKey) {
  ObjMap map;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  map.SetObjectManagedByMap("coin", a);
  map.SetObjectManagedByMap("coin", b);
  ASSERT_NE(a->GetComponent<ObjMapData>(), nullptr);
  EXPECT_EQ(a->GetComponent<ObjMapData>()->map, &map);

  // Releasing through the marker or through the map has the same effect, and objects come back in
  // the order of release.
  a->GetComponent<ObjMapData>()->setFree();
  map.SetFreeAObject(b);
  EXPECT_FALSE(a->activeFlag());
  EXPECT_FALSE(b->activeFlag());
  EXPECT_EQ(map.GetList("coin").size(), 2u);
  EXPECT_EQ(map.GetFreeAObject("coin"), a);
  EXPECT_TRUE(a->activeFlag());
  EXPECT_EQ(map.GetFreeAObject("coin"), b);
}

TEST_F(RuntimeTest, ObjMapNeverCreatesAndIgnoresUnmarkedObjects) {
  ObjMap map;
  const size_t before = runtime.objectCount();
  EXPECT_EQ(map.GetFreeAObject("empty"), nullptr);
  EXPECT_EQ(runtime.objectCount(), before);

  GameObject* plain = GameObject::Create("plain");
  map.SetFreeAObject(plain);
  EXPECT_TRUE(plain->activeFlag());
  ASSERT_EQ(map.objDic.size(), 1u);  // the list of "empty", made by the lookup
  EXPECT_TRUE(map.objDic["empty"].empty());
}

}  // namespace
}  // namespace fg::testing
