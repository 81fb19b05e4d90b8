#include "platform/assets/Template.h"

#include "platform/assets/FieldCodec.h"
#include "platform/core/ComponentRegistry.h"

namespace bh {

Component& ComponentDescription::prototype() const {
  if (prototype_) return *prototype_;
  auto made = type->create();
  // A prototype has no objects to refer to: references of the file stay null on it.
  InstanceContext nowhere;
  nowhere.object = [](std::string_view) -> GameObject* { return nullptr; };
  for (auto& assign : fields) assign(*made, nowhere);
  if (auto* behaviour = dynamic_cast<Behaviour*>(made.get())) behaviour->setEnabled(enabled);
  prototype_ = std::move(made);
  return *prototype_;
}

const ObjectDescription* ObjectDescription::find(std::string_view path) const {
  const ObjectDescription* at = this;
  while (!path.empty() && at) {
    const std::size_t slash = path.find('/');
    const std::string_view childName = path.substr(0, slash);
    const ObjectDescription* next = nullptr;
    for (auto& child : at->children)
      if (child.name == childName) {
        next = &child;
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at;
}

}  // namespace bh
