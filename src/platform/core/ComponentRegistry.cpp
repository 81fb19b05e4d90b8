/*
 * Holds the registered component types and finds them by name or by C++ type; each type can create
 * components, copy their values and give their defaults as JSON. The name map owns the types,
 * while the C++ type map only points to them. A type whose name is taken is refused and noted as a
 * clash.
 */
#include "platform/core/ComponentRegistry.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace bh {

const FieldInfo* ComponentType::field(std::string_view name) const {
  for (auto& field : fields_)
    if (field.name == name) return &field;
  return nullptr;
}

const MethodInfo* ComponentType::method(std::string_view name) const {
  for (auto& method : methods_)
    if (method.name == name) return &method;
  return nullptr;
}

std::unique_ptr<Component> ComponentType::create() const {
  auto component = create_();
  // Lets typeName() give the registered name instead of the demangled one.
  component->type_ = this;
  return component;
}

void ComponentType::copyValues(Component& to, const Component& from) const {
  // Fields without a copy function are passed over. copyState_ runs after them, so it finds the
  // copied fields already set.
  for (auto& field : fields_)
    if (field.copy) field.copy(to, from);
  if (copyState_) copyState_(to, from);
}

nlohmann::json ComponentType::defaults() const {
  auto prototype = create();
  nlohmann::json values = nlohmann::json::object();
  // The prototype was not attached to a game object, so these readers can't rely on gameObject().
  for (auto& field : fields_) values[field.name] = field.toJson(*prototype);
  return values;
}

ComponentRegistry& ComponentRegistry::instance() {
  static ComponentRegistry registry;
  return registry;
}

std::string NameClash::message() const {
  return "Two components are registered as \"" + name + "\": " + kept + " and " + refused +
         "; rename one (each registers its unqualified C++ name)";
}

bool ComponentRegistry::add(std::unique_ptr<ComponentType> type) {
  // Replacing the first would leave byCppType_ pointing at a freed entry, and files ambiguous.
  if (auto taken = byName_.find(type->name()); taken != byName_.end()) {
    clashes_.push_back({type->name(), demangle(taken->second->cppType().name()), demangle(type->cppType().name())});
    return false;
  }
  byCppType_.emplace(type->cppType(), type.get());  // a type under two names is found by the first
  // Must follow the line above, since the move leaves type empty.
  byName_.emplace(type->name(), std::move(type));
  return true;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
  auto found = byName_.find(std::string(name));
  return found == byName_.end() ? nullptr : found->second.get();
}

const ComponentType* ComponentRegistry::find(std::type_index cppType) const {
  auto found = byCppType_.find(cppType);
  return found == byCppType_.end() ? nullptr : found->second;
}

std::vector<const ComponentType*> ComponentRegistry::all() const {
  std::vector<const ComponentType*> types;
  for (auto& [name, type] : byName_) types.push_back(type.get());
  // Sorted so that the result doesn't depend on the map's own order.
  std::sort(types.begin(), types.end(), [](auto* a, auto* b) { return a->name() < b->name(); });
  return types;
}

}  // namespace bh
