/*
 * Offers its box as world-space triangles, placed by the object's own transform.
 */
#include "platform/nav/NavMeshBox.h"

#include "platform/assets/FieldCodec.h"
#include "platform/core/Transform.h"

namespace bh {

BH_COMPONENT(NavMeshBox)

void NavMeshBox::appendNavGeometry(NavTriangles& out) const { out.addBox(transform().localToWorld(), center, size); }

}  // namespace bh
