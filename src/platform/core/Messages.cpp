/*
 * Looks a method up by name in each behaviour's type and calls it through the engine's guard.
 */
#include "platform/core/Messages.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bh {

void sendMessage(GameObject& object, std::string_view method, const Argument& argument) {
  Engine& engine = Engine::current();
  // Collected as weak references first, because a called method may destroy later receivers or add
  // components.
  std::vector<Ref<Behaviour>> receivers;
  for (auto* behaviour : object.getComponents<Behaviour>()) receivers.emplace_back(behaviour);
  for (auto& receiver : receivers) {
    Behaviour* behaviour = receiver.get();
    if (!behaviour || !behaviour->type()) continue;
    const MethodInfo* found = behaviour->type()->method(method);
    if (!found) continue;
    // The guard takes a C string, and a string_view need not end in a null character.
    const std::string callback(method);
    engine.guarded(*behaviour, callback.c_str(), [&] { found->call(*behaviour, argument); });
  }
}

}  // namespace bh
