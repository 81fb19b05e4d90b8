/*
 * Makes type names readable for messages, such as the one for access to a destroyed object.
 */
#include "platform/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace bh {

std::string demangle(const char* name) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so it must be released with free.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  // Falls back to the raw name when demangling fails.
  std::string text = status == 0 && readable ? readable.get() : name;
  if (text.rfind("bh::", 0) == 0) text.erase(0, 4);
  return text;
}

std::string withoutScopes(std::string_view name) {
  int depth = 0;
  // Moves past each "::" outside brackets: for "a::b::C" it becomes 3, then 6, which leaves "C".
  std::size_t start = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '<' || name[i] == '(') ++depth;
    else if (name[i] == '>' || name[i] == ')') --depth;
    else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
  }
  return std::string(name.substr(start));
}

std::string missingObjectText(const char* typeName) {
  return "The object of type '" + demangle(typeName) + "' has been destroyed but you are still trying to access it";
}

}  // namespace bh
