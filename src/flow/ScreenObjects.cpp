/*
 * Finds screen objects by path and turns a failed lookup into a MissingObject that says what was
 * missing where, so callers of childAt() need no null check.
 */
#include "flow/ScreenObjects.h"

#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace bh::flow {

GameObject& childAt(const GameObject& parent, std::string_view path) {
  Transform* found = parent.transform().find(path);
  if (!found) throw MissingObject(parent.name() + " has no " + std::string(path));
  return found->gameObject();
}

void missingComponent(std::string_view path, std::type_index type) {
  const ComponentType* registered = ComponentRegistry::instance().find(type);
  // A type missing from the registry is reported by its C++ type name.
  throw MissingObject(std::string(path) + " has no " + (registered ? registered->name() : type.name()));
}

}  // namespace bh::flow
