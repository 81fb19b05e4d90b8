#pragma once
#include <string_view>

#include "platform/core/Argument.h"

namespace bh {

class GameObject;

// Calls the method of that name on every behaviour of the object; no receiver is fine. A receiver
// whose parameter does not fit the argument is logged and skipped.
void sendMessage(GameObject& object, std::string_view method, const Argument& argument = {});

}  // namespace bh
