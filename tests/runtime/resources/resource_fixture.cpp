/*
 * Implements the shared fixtures: they point the global content root at a test folder, write or
 * load content there, and put the old root back afterwards.
 */
#include "resource_fixture.h"
#include "fg_build_paths.h"

#include <fstream>

namespace fg::testing {

void RegisterTestComponents() {
  ComponentRegistry::Add<ResWalker>("ResWalker");
  ComponentRegistry::Add<ResMarker>("ResMarker");
}

std::filesystem::path TestDataRoot() {
  return std::filesystem::path(FG_CONTENT_DIR).parent_path() / "tests" / "data" / "resources";
}

ResourceTest::ResourceTest() : saved_root_(Resources::contentRoot()) {
  Resources::set_contentRoot(temp_root);
}

// Restores the root saved before the constructor changed it, which also undoes the later change
// made by RigTest.
ResourceTest::~ResourceTest() { Resources::set_contentRoot(saved_root_); }

void ResourceTest::WriteContent(const std::string& relative, const std::string& text) {
  const std::filesystem::path file = temp_root / relative;
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of the statement, so the text can be read on return.
  std::ofstream(file, std::ios::binary) << text;
}

GameObject* RigTest::MakeRig(Transform* parent, bool keepWorld) {
  auto rig = Resources::Load("Test/Rig");
  if (!rig) {
    // Records a failure without stopping the test, so the caller receives null.
    ADD_FAILURE() << rig.error().ToString();
    return nullptr;
  }
  return rig.value()->Instantiate(parent, keepWorld);
}

GameObject* Child(GameObject* go, const char* path) {
  Transform* t = go->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

}  // namespace fg::testing
