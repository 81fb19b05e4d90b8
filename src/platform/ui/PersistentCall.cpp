/*
 * Binds widget events to component methods named in scene files. Decoding checks a JSON entry
 * against the component registry and returns an assignment that fills in a PersistentCall once it
 * is given an instance. When the event fires, invokeAll looks up each target's component and runs
 * the stored method with the stored argument. Names and argument types are thus settled at
 * decoding, while a missing object or component is handled at each event.
 */
#include "platform/ui/PersistentCall.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/Quoted.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bh::ui {

// `component` and `method` must be set, as the decoded assignment does, since both are
// dereferenced here. The list is walked in place, so a called method must not add to it or remove
// from it.
void invokeAll(const std::vector<PersistentCall>& calls, const Component& owner, const char* event) {
  for (const PersistentCall& call : calls) {
    GameObject* target = call.target.get();
    // Looked up afresh for each entry, so a component removed by an earlier call counts as
    // missing.
    Component* component = target ? target->getComponent(*call.component) : nullptr;
    if (!component) {
      log::error(owner.gameObject().name() + ": the target of " + event + " (" + call.component->name() + "." +
                 call.method->name + ") is missing");
      continue;
    }
    Engine::guarded(owner, event, [&] { call.method->call(*component, call.argument); });
  }
}

}  // namespace bh::ui

namespace bh {
namespace {

Argument readArgument(const nlohmann::json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_string()) return value.get<std::string>();
  // is_number() also holds for integers, so they are tested first: 3 becomes an int32 and 3.0 a
  // float.
  if (value.is_number_integer()) return FieldCodec<std::int32_t>::read(value);
  if (value.is_number()) return FieldCodec<float>::read(value);
  decodeFailure("an int, float, bool or string argument", value);
}

// A method without a parameter accepts only an absent argument (monostate). Otherwise the type
// names must match, except that an integer also fits a float parameter: 2 is read as an int32 and
// still passes.
bool fits(const MethodInfo& method, const Argument& argument) {
  if (!method.takesArgument) return std::holds_alternative<std::monostate>(argument);
  if (method.parameterType == argumentTypeName(argument)) return true;
  return method.parameterType == argumentTypeName(Argument(0.0f)) && std::holds_alternative<std::int32_t>(argument);
}

const nlohmann::json& member(const nlohmann::json& value, const char* name) {
  if (!value.contains(name)) throw DecodeFailure("", std::string("a persistent call needs \"") + name + "\"");
  return value.at(name);
}

}  // namespace

Assign<ui::PersistentCall> FieldCodec<ui::PersistentCall>::decode(const nlohmann::json& value, DecodeContext& context) {
  if (!value.is_object()) decodeFailure("an object with \"object\", \"component\" and \"method\"", value);
  Assign<Ref<GameObject>> target;
  try {
    target = FieldCodec<Ref<GameObject>>::decode(member(value, "object"), context);
  } catch (const DecodeFailure& failure) {
    // The prefix makes the nested failure's pointer relative to the whole call instead of the
    // "object" value.
    throw DecodeFailure("/object" + failure.pointer, failure.what());
  }
  const nlohmann::json& typeName = member(value, "component");
  const ComponentType* type =
      typeName.is_string() ? ComponentRegistry::instance().find(typeName.get<std::string>()) : nullptr;
  if (!type) throw DecodeFailure("/component", "unknown component " + jsonPrefix(typeName));
  const nlohmann::json& methodName = member(value, "method");
  const MethodInfo* method = methodName.is_string() ? type->method(methodName.get<std::string>()) : nullptr;
  if (!method) throw DecodeFailure("/method", type->name() + " has no method " + jsonPrefix(methodName));
  Argument argument;
  if (value.contains("argument")) argument = readArgument(value.at("argument"));
  if (!fits(*method, argument))
    throw DecodeFailure("/argument", type->name() + "." + method->name + " takes " +
                                         (method->takesArgument ? method->parameterType : "no argument") + ", not " +
                                         argumentTypeName(argument));
  // Everything is captured by copy because the assignment outlives this function's locals; the
  // JSON itself is no longer needed.
  return [target, type, method, argument](ui::PersistentCall& call, const InstanceContext& instance) {
    target(call.target, instance);
    call.component = type;
    call.method = method;
    call.argument = argument;
  };
}

std::string FieldCodec<ui::PersistentCall>::text(const ui::PersistentCall& call) {
  std::string text = (call.target ? call.target->name() : std::string("null")) + ":" + call.component->name() + "." +
                     call.method->name;
  if (!std::holds_alternative<std::monostate>(call.argument)) text += "(" + argumentText(call.argument) + ")";
  return text;
}

nlohmann::json FieldCodec<ui::PersistentCall>::toJson(const ui::PersistentCall& call) {
  return {{"component", call.component->name()}, {"method", call.method->name}};
}

}  // namespace bh
