/*
 * Lists the fields of three drawing components in the order a field tape records them and writes
 * them back.
 */
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/material.h"

#include "runtime/resources/fields.h"

namespace fg {

void MeshRenderer::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, mesh);
  FG_FIELD(v, material);
}
void Material::VisitFields(FieldVisitor& v) { FG_FIELD(v, color); }
void SkinnedMeshRenderer::VisitFields(FieldVisitor& v) { FG_FIELD(v, mesh); }

}  // namespace fg
