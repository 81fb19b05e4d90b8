#pragma once
// What a header needs to declare the codec of a field type of its own (a skin, a persistent call)
// without the JSON library, which only the .cpp files that register components include (through
// platform/assets/FieldCodec.h). A codec specialisation declares:
//   static std::string typeName();
//   static Assign<T> decode(const nlohmann::json& value, DecodeContext& context);
//   static std::string text(const T& value);
//   static nlohmann::json toJson(const T& value);
//   static constexpr bool refersToObjects = true;  // optional: holds references to objects of the file
#include <functional>
#include <utility>

#include <nlohmann/json_fwd.hpp>

namespace bh {

struct DecodeContext;
struct InstanceContext;

template <class T, class = void>
struct FieldCodec;

// What a checked value does when an object is created: writes itself into the field.
template <class T>
using Assign = std::function<void(T&, const InstanceContext&)>;

template <class T>
Assign<T> assignValue(T value) {
  return [value = std::move(value)](T& field, const InstanceContext&) { field = value; };
}

}  // namespace bh
