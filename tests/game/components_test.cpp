#include <gtest/gtest.h>

#include <memory>

#include "game/components.h"
#include "runtime/resources/component_registry.h"

namespace fg::testing {
namespace {

// The test program's main made the call; a second one adds nothing and aborts on nothing.
TEST(Components, AfterTheCallTypesOfEveryLayerAreCreatableByNameAndKnownByTheirObjects) {
  const size_t count = ComponentRegistry::All().size();
  RegisterComponents();
  EXPECT_EQ(ComponentRegistry::All().size(), count);

  // One of the runtime's, the framework's, the saved progress's and a few subsystems'.
  for (const char* name : {"BoxCollider", "TextMesh", "AutoDestroy", "PlayerData", "ShopBuilding",
                           "playerWorker", "NpcAI", "GarbageItem", "NextButtonUI", "SceneChange"}) {
    const ComponentType* type = ComponentRegistry::Find(name);
    ASSERT_NE(type, nullptr) << name;
    EXPECT_EQ(type->name, name);
  }
  // Each entry makes an object of its own type: no two names share a type.
  for (const ComponentType* type : ComponentRegistry::All()) {
    std::unique_ptr<Component> made = type->create();
    ASSERT_NE(made, nullptr) << type->name;
    EXPECT_EQ(ComponentRegistry::Of(*made), type) << type->name;
  }
}

}  // namespace
}  // namespace fg::testing
