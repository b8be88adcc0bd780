/*
 * Fills ComponentRegistry with the component classes listed here, so that the "type" string of a
 * component in a template or scene file can be turned into an object of the right class.
 */
#include "runtime/resources/runtime_components.h"

#include "runtime/anim/animator.h"
#include "runtime/audio/audio_source.h"
#include "runtime/navigation/nav_mesh_agent.h"
#include "runtime/navigation/nav_mesh_source.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/physics_body.h"
#include "runtime/render/material.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/resources/component_registry.h"
#include "runtime/ui/button.h"
#include "runtime/ui/camera.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/image.h"
#include "runtime/ui/rect_size.h"
#include "runtime/ui/text_label.h"

namespace fg {

// The registered name is the spelling of the class itself, so renaming a class also changes the
// name that content files have to use.
#define FG_COMPONENT(Type) ComponentRegistry::Add<Type>(#Type)

void RegisterRuntimeComponents() {
  // The initialiser of a function-local static runs on the first call only; later calls skip the
  // whole list.
  static const bool registered = [] {
    FG_COMPONENT(Animator);
    FG_COMPONENT(AudioSource);
    FG_COMPONENT(NavMeshAgent);
    FG_COMPONENT(NavMeshSource);
    FG_COMPONENT(BoxCollider);
    FG_COMPONENT(CapsuleCollider);
    FG_COMPONENT(MeshCollider);
    FG_COMPONENT(SphereCollider);
    FG_COMPONENT(PhysicsBody);
    FG_COMPONENT(Material);
    FG_COMPONENT(MeshRenderer);
    FG_COMPONENT(SkinnedMeshRenderer);
    FG_COMPONENT(Button);
    FG_COMPONENT(Camera);
    FG_COMPONENT(Canvas);
    FG_COMPONENT(Image);
    FG_COMPONENT(RectSize);
    FG_COMPONENT(Text);
    FG_COMPONENT(TextMesh);
    return true;
  }();
  (void)registered;
}

#undef FG_COMPONENT

}  // namespace fg
