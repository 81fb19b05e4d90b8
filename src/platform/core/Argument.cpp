/*
 * Gives the text of an Argument's value and the name of its type, for whichever alternative it
 * holds.
 */
#include "platform/core/Argument.h"

#include "platform/core/FloatText.h"

namespace bh {

std::string argumentText(const Argument& argument) {
  struct Visit {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(std::int32_t value) const { return std::to_string(value); }
    std::string operator()(float value) const { return formatFloat(value); }
    std::string operator()(bool value) const { return value ? "true" : "false"; }
    std::string operator()(const std::string& value) const { return value; }
  };
  return std::visit(Visit{}, argument);
}

std::string argumentTypeName(const Argument& argument) {
  // Looked up by the variant's index, so the order must match the alternatives of Argument: a
  // float has index 2.
  static const char* const names[] = {"nothing", "int", "float", "bool", "string"};
  return names[argument.index()];
}

}  // namespace bh
