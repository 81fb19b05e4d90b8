#pragma once
// How each field type is read from a file, written to the host and printed. A codec checks the
// value when the file loads; what it returns writes the value when an object is created, which is
// when references to other objects of the file can be resolved.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/Assets.h"
#include "platform/assets/FieldCodecFwd.h"
#include "platform/assets/LoadError.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FloatText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace bh {

// What a codec may ask while a file is checked.
struct DecodeContext {
  std::function<bool(std::string_view path)> objectExists;
  Assets* assets = nullptr;
};

// What an assignment may ask while an object is created: the object of the same file at a path.
struct InstanceContext {
  std::function<GameObject*(std::string_view path)> object;
};

[[noreturn]] void decodeFailure(const std::string& expected, const nlohmann::json& value);

// Values that point at objects of their file are resolved for each instance and never copied
// from a template's prototype (whose references point nowhere).
template <class T>
constexpr bool refersToObjects() {
  if constexpr (requires { FieldCodec<T>::refersToObjects; }) return FieldCodec<T>::refersToObjects;
  else return false;
}

template <>
struct FieldCodec<std::int32_t> {
  static std::string typeName() { return "int"; }
  static std::int32_t read(const nlohmann::json& value);
  static Assign<std::int32_t> decode(const nlohmann::json& value, DecodeContext&) { return assignValue(read(value)); }
  static std::string text(std::int32_t value) { return std::to_string(value); }
  static nlohmann::json toJson(std::int32_t value) { return value; }
};

template <>
struct FieldCodec<float> {
  static std::string typeName() { return "float"; }
  static float read(const nlohmann::json& value);
  static Assign<float> decode(const nlohmann::json& value, DecodeContext&) { return assignValue(read(value)); }
  static std::string text(float value) { return formatFloat(value); }
  static nlohmann::json toJson(float value) { return value; }
};

template <>
struct FieldCodec<bool> {
  static std::string typeName() { return "bool"; }
  static bool read(const nlohmann::json& value);
  static Assign<bool> decode(const nlohmann::json& value, DecodeContext&) { return assignValue(read(value)); }
  static std::string text(bool value) { return value ? "true" : "false"; }
  static nlohmann::json toJson(bool value) { return value; }
};

template <>
struct FieldCodec<std::string> {
  static std::string typeName() { return "string"; }
  static Assign<std::string> decode(const nlohmann::json& value, DecodeContext&);
  static std::string text(const std::string& value) { return value; }
  static nlohmann::json toJson(const std::string& value) { return value; }
};

template <>
struct FieldCodec<Vector2> {
  static std::string typeName() { return "Vector2"; }
  static Vector2 read(const nlohmann::json& value);
  static Assign<Vector2> decode(const nlohmann::json& value, DecodeContext&) { return assignValue(read(value)); }
  static std::string text(const Vector2& value);
  static nlohmann::json toJson(const Vector2& value) { return {value.x, value.y}; }
};

template <>
struct FieldCodec<Vector3> {
  static std::string typeName() { return "Vector3"; }
  static Vector3 read(const nlohmann::json& value);
  static Assign<Vector3> decode(const nlohmann::json& value, DecodeContext&) { return assignValue(read(value)); }
  static std::string text(const Vector3& value);
  static nlohmann::json toJson(const Vector3& value) { return {value.x, value.y, value.z}; }
};

// Rotations are written as Euler degrees.
template <>
struct FieldCodec<Quaternion> {
  static std::string typeName() { return "Quaternion"; }
  static Assign<Quaternion> decode(const nlohmann::json& value, DecodeContext&) {
    return assignValue(fromEuler(FieldCodec<Vector3>::read(value)));
  }
  static std::string text(const Quaternion& value) { return FieldCodec<Vector3>::text(toEuler(value)); }
  static nlohmann::json toJson(const Quaternion& value) { return FieldCodec<Vector3>::toJson(toEuler(value)); }
};

// [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
  static std::string typeName() { return "Color"; }
  static Color read(const nlohmann::json& value);
  static Assign<Color> decode(const nlohmann::json& value, DecodeContext&) { return assignValue(read(value)); }
  static std::string text(const Color& value);
  static nlohmann::json toJson(const Color& value) { return {value.r, value.g, value.b, value.a}; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string typeName() { return "enum"; }
  static E read(const nlohmann::json& value) {
    for (auto& [name, entry] : EnumNames<E>::list())
      if ((value.is_string() && value.get<std::string>() == name) || sameNumber(value, entry)) return entry;
    decodeFailure("one of " + allNames(), value);
  }
  // Unsigned values beyond a long long would wrap onto negative entries if read as signed.
  static bool sameNumber(const nlohmann::json& value, E entry) {
    const auto number = static_cast<long long>(entry);
    if (value.is_number_unsigned())
      return number >= 0 && value.get<unsigned long long>() == static_cast<unsigned long long>(number);
    return value.is_number_integer() && value.get<long long>() == number;
  }
  static Assign<E> decode(const nlohmann::json& value, DecodeContext&) { return assignValue(read(value)); }
  static std::string text(E value) {
    for (auto& [name, entry] : EnumNames<E>::list())
      if (entry == value) return name;
    return std::to_string(static_cast<long long>(value));
  }
  static nlohmann::json toJson(E value) { return text(value); }
  static std::string allNames() {
    std::string names;
    for (auto& [name, entry] : EnumNames<E>::list()) names += (names.empty() ? "" : ", ") + name;
    return names;
  }
};

// An object of the same file by its path ("Canvas/ShopWindow"); null for JSON null or "".
std::string readObjectPath(const nlohmann::json& value, DecodeContext& context);

template <>
struct FieldCodec<Ref<GameObject>> {
  static constexpr bool refersToObjects = true;
  static std::string typeName() { return "GameObject"; }
  static Assign<Ref<GameObject>> decode(const nlohmann::json& value, DecodeContext& context) {
    std::string path = readObjectPath(value, context);
    return [path](Ref<GameObject>& field, const InstanceContext& instance) {
      field = path.empty() ? nullptr : instance.object(path);
    };
  }
  static std::string text(const Ref<GameObject>& value) { return value ? value->name() : "null"; }
  static nlohmann::json toJson(const Ref<GameObject>&) { return nullptr; }
};

// A component on an object of the same file, by the object's path.
template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static constexpr bool refersToObjects = true;
  static std::string typeName() { return demangle(typeid(C).name()); }
  static Assign<Ref<C>> decode(const nlohmann::json& value, DecodeContext& context) {
    std::string path = readObjectPath(value, context);
    return [path](Ref<C>& field, const InstanceContext& instance) {
      GameObject* object = path.empty() ? nullptr : instance.object(path);
      field = object ? object->getComponent<C>() : nullptr;
    };
  }
  static std::string text(const Ref<C>& value) { return value ? value->gameObject().name() : "null"; }
  static nlohmann::json toJson(const Ref<C>&) { return nullptr; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static constexpr bool refersToObjects = bh::refersToObjects<T>();
  static std::string typeName() { return "list of " + FieldCodec<T>::typeName(); }
  static Assign<std::vector<T>> decode(const nlohmann::json& value, DecodeContext& context);
  static std::string text(const std::vector<T>& value) {
    std::string joined = "[";
    for (std::size_t i = 0; i < value.size(); ++i) joined += (i ? ", " : "") + FieldCodec<T>::text(value[i]);
    return joined + "]";
  }
  static nlohmann::json toJson(const std::vector<T>& value) {
    nlohmann::json list = nlohmann::json::array();
    for (auto& element : value) list.push_back(FieldCodec<T>::toJson(element));
    return list;
  }
};

// Locates a failure inside a list element: the loader adds the pointer of the value it decodes.
class DecodeFailure : public LoadError {
public:
  DecodeFailure(std::string at, const std::string& message) : LoadError(message), pointer(std::move(at)) {}
  std::string pointer;  // relative to the value being decoded, "" for the value itself
};

template <class T>
Assign<std::vector<T>> FieldCodec<std::vector<T>>::decode(const nlohmann::json& value, DecodeContext& context) {
  if (!value.is_array()) decodeFailure("a list", value);
  std::vector<Assign<T>> elements;
  for (std::size_t i = 0; i < value.size(); ++i) {
    try {
      elements.push_back(FieldCodec<T>::decode(value[i], context));
    } catch (const DecodeFailure& failure) {
      throw DecodeFailure("/" + std::to_string(i) + failure.pointer, failure.what());
    }
  }
  return [elements](std::vector<T>& field, const InstanceContext& instance) {
    field.assign(elements.size(), T{});
    for (std::size_t i = 0; i < elements.size(); ++i) elements[i](field[i], instance);
  };
}

template <class T>
struct FieldCodec<Asset<T>> {
  static std::string typeName() { return AssetKind<T>::kindName; }
  static Assign<Asset<T>> decode(const nlohmann::json& value, DecodeContext& context) {
    if (value.is_null()) return assignValue(Asset<T>());
    if (!value.is_string() || !context.assets) decodeFailure("an asset name or null", value);
    const std::string name = value.get<std::string>();
    std::shared_ptr<const T> loaded;
    try {
      loaded = context.assets->load<T>(name);
    } catch (const LoadError& error) {
      throw DecodeFailure(
          "", "missing or bad " + std::string(AssetKind<T>::kindName) + " \"" + name + "\": " + error.what());
    }
    return assignValue(Asset<T>(name, loaded, context.assets));
  }
  static std::string text(const Asset<T>& value) { return value.name().empty() ? "null" : value.name(); }
  static nlohmann::json toJson(const Asset<T>& value) {
    return value.name().empty() ? nlohmann::json(nullptr) : nlohmann::json(value.name());
  }
};

// The text, JSON and copy of a field, read through `read(const T&)` and written through
// `write(T&, M)`.
template <class T, class M, class Read, class Write>
FieldInfo describeField(std::string name, Read read, Write write) {
  FieldInfo info;
  info.name = std::move(name);
  info.typeName = FieldCodec<M>::typeName();
  info.text = [read](const Component& component) {
    return FieldCodec<M>::text(read(static_cast<const T&>(component)));
  };
  info.toJson = [read](const Component& component) {
    return FieldCodec<M>::toJson(read(static_cast<const T&>(component)));
  };
  if constexpr (!refersToObjects<M>()) {
    info.copy = [read, write](Component& to, const Component& from) {
      write(static_cast<T&>(to), read(static_cast<const T&>(from)));
    };
  }
  return info;
}

template <class T>
template <class M, class C>
TypeBuilder<T>& TypeBuilder<T>::field(std::string name, M C::*member) {
  static_assert(std::is_base_of_v<C, T>);
  FieldInfo info = describeField<T, M>(
      std::move(name), [member](const T& component) -> const M& { return component.*member; },
      [member](T& component, const M& value) { component.*member = value; });
  // Written in place: a list is not copied on its way in.
  info.decode = [member](const nlohmann::json& value, DecodeContext& context) {
    auto assign = FieldCodec<M>::decode(value, context);
    return std::function<void(Component&, const InstanceContext&)>(
        [member, assign](Component& component, const InstanceContext& instance) {
          assign(static_cast<T&>(component).*member, instance);
        });
  };
  type_.fields_.push_back(std::move(info));
  return *this;
}

template <class T>
template <class Getter, class R, class C, class P>
TypeBuilder<T>& TypeBuilder<T>::field(std::string name, Getter getter, R (C::*setter)(P)) {
  static_assert(std::is_base_of_v<C, T>);
  using M = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
  auto read = [getter](const T& component) -> M { return std::invoke(getter, component); };
  auto write = [setter](T& component, M value) { (component.*setter)(std::move(value)); };
  FieldInfo info = describeField<T, M>(std::move(name), read, write);
  // The current value is the start, so an assignment that fills in only part of it keeps the rest.
  info.decode = [read, write](const nlohmann::json& value, DecodeContext& context) {
    auto assign = FieldCodec<M>::decode(value, context);
    return std::function<void(Component&, const InstanceContext&)>(
        [read, write, assign](Component& component, const InstanceContext& instance) {
          T& typed = static_cast<T&>(component);
          M current = read(typed);
          assign(current, instance);
          write(typed, std::move(current));
        });
  };
  type_.fields_.push_back(std::move(info));
  return *this;
}

}  // namespace bh

// Registers a component type under its unqualified C++ name, in the type's .cpp file, inside any
// namespace (`bh::combat` registers Missile as "Missile"; a second "Missile" elsewhere is refused).
#define BH_COMPONENT_JOIN2(a, b) a##b
#define BH_COMPONENT_JOIN(a, b) BH_COMPONENT_JOIN2(a, b)
#define BH_COMPONENT(Type)                                                          \
  [[maybe_unused]] static const bool BH_COMPONENT_JOIN(bhRegistered, __COUNTER__) = \
      ::bh::ComponentRegistry::instance().add<Type>(::bh::withoutScopes(#Type));
