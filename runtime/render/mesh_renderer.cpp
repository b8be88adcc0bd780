#include "runtime/render/mesh_renderer.h"

#include "runtime/resources/component_registry.h"
#include "runtime/resources/fields.h"

namespace fg {

FG_REGISTER_COMPONENT(MeshRenderer);
FG_REGISTER_COMPONENT(SkinnedMeshRenderer);

void MeshRenderer::VisitFields(FieldVisitor& v) { FG_FIELD(v, mesh); }
void SkinnedMeshRenderer::VisitFields(FieldVisitor& v) { FG_FIELD(v, mesh); }

}  // namespace fg
