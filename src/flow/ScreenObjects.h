#pragma once
// Objects of the game screen found by a child path ("Bg/UpgradeBarBg/UpgradeBar"), one level at a
// time. A missing object throws MissingObject, which stops only the step that needed it.
#include <string_view>
#include <typeindex>

#include "platform/core/GameObject.h"

namespace bh::flow {

GameObject& childAt(const GameObject& parent, std::string_view path);

[[noreturn]] void missingComponent(std::string_view path, std::type_index type);

// A component of the object itself.
template <class T>
T& componentOn(const GameObject& object) {
  T* found = object.getComponent<T>();
  if (!found) missingComponent(object.name(), typeid(T));
  return *found;
}

template <class T>
T& componentAt(const GameObject& parent, std::string_view path) {
  T* found = childAt(parent, path).getComponent<T>();
  if (!found) missingComponent(path, typeid(T));
  return *found;
}

}  // namespace bh::flow
