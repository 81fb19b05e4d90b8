#pragma once
// The words of a script line read as values. Each refuses what does not fit with a ScriptError
// that says what was expected; a bad word is quoted only by its start.
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/Argument.h"

namespace bh {

int readInt(std::string_view word, const char* what);
// A finite number in the float range.
float readFloat(std::string_view word);
// Digits only; a count too large for a long long reads as the largest, for the caller's limit to refuse.
long long readCount(std::string_view word, const char* what);
// A value as in a scene file when it reads as JSON, else the text itself as a string.
nlohmann::json readValue(std::string_view text);
// A method's argument: true/false, a 32-bit integer, a float or a string.
Argument readArgument(std::string_view text);
// "TYPE.NAME" into its two halves.
std::pair<std::string_view, std::string_view> splitTarget(std::string_view target);

}  // namespace bh
