#pragma once
// The one argument a method called by name may take, and its result.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>

namespace bh {

using Argument = std::variant<std::monostate, std::int32_t, float, bool, std::string>;

std::string argumentText(const Argument& argument);
std::string argumentTypeName(const Argument& argument);

class ArgumentError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Converts an argument to a parameter type; an int widens to a float, nothing else converts.
template <class P>
P argumentAs(const Argument& argument) {
  using Plain = std::remove_cvref_t<P>;
  if (auto* exact = std::get_if<Plain>(&argument)) return *exact;
  if constexpr (std::is_same_v<Plain, float>)
    if (auto* whole = std::get_if<std::int32_t>(&argument)) return static_cast<float>(*whole);
  throw ArgumentError("expected " + argumentTypeName(Argument(Plain{})) + ", got " + argumentTypeName(argument));
}

template <class R>
Argument toArgument(R&& value) {
  using Plain = std::remove_cvref_t<R>;
  if constexpr (std::is_same_v<Plain, bool>) return Argument(value);
  else if constexpr (std::is_enum_v<Plain>) return Argument(static_cast<std::int32_t>(value));
  else if constexpr (std::is_integral_v<Plain>) return Argument(static_cast<std::int32_t>(value));
  else if constexpr (std::is_floating_point_v<Plain>) return Argument(static_cast<float>(value));
  else return Argument(std::string(value));
}

}  // namespace bh
