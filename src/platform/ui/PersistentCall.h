#pragma once
// A widget event bound in a scene file to a component's method, called by name through the
// component registry, so controls can run operations no code calls:
//   "onClickCalls": [{"object": "GameManager", "component": "GameManager",
//                     "method": "showUpgradeWindow"}]
// "object" is a path in the same file; "argument" is optional and must fit the method's parameter.
// Bound calls run before listeners added by code.
#include <string>
#include <vector>

#include "platform/assets/FieldCodecFwd.h"
#include "platform/core/Argument.h"
#include "platform/core/GameObject.h"

namespace bh {
class ComponentType;
struct MethodInfo;
}  // namespace bh

namespace bh::ui {

struct PersistentCall {
  Ref<GameObject> target;
  const ComponentType* component = nullptr;
  const MethodInfo* method = nullptr;
  Argument argument;
};

// Calls each in order. A missing target or component is logged and skipped; a call that throws
// is reported against `owner` and `event`, and the rest still run.
void invokeAll(const std::vector<PersistentCall>& calls, const Component& owner, const char* event);

}  // namespace bh::ui

namespace bh {

template <>
struct FieldCodec<ui::PersistentCall> {
  static constexpr bool refersToObjects = true;
  static std::string typeName() { return "persistent call"; }
  static Assign<ui::PersistentCall> decode(const nlohmann::json& value, DecodeContext& context);
  static std::string text(const ui::PersistentCall& call);
  static nlohmann::json toJson(const ui::PersistentCall& call);
};

}  // namespace bh
