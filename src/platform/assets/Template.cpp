/*
 * Builds component prototypes on demand and finds described objects by child path.
 */
#include "platform/assets/Template.h"

#include "platform/assets/FieldCodec.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/PathSteps.h"

namespace bh {

Component& ComponentDescription::prototype() const {
  if (prototype_) return *prototype_;
  auto made = type->create();
  // A prototype has no objects to refer to: references of the file stay null on it.
  InstanceContext nowhere;
  nowhere.object = [](std::string_view) -> GameObject* { return nullptr; };
  for (auto& assign : fields) assign(*made, nowhere);
  if (auto* behaviour = dynamic_cast<Behaviour*>(made.get())) behaviour->setEnabled(enabled);
  // Stored only after the fields are set, so an assignment that throws leaves no half-filled
  // prototype behind.
  prototype_ = std::move(made);
  return *prototype_;
}

const ObjectDescription* ObjectDescription::find(std::string_view path) const {
  const ObjectDescription* at = this;
  for (std::string_view step; at && !(step = takePathStep(path)).empty();) {
    const ObjectDescription* next = nullptr;
    for (auto& child : at->children)
      if (child.name == step) {
        // There is no backtracking: the first namesake is taken even if only a later one has the
        // next step.
        next = &child;
        break;
      }
    at = next;
  }
  return at;
}

}  // namespace bh
