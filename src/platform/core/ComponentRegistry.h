#pragma once
// Reflection for components: each type registers its name, its fields (name, type, default) and
// its methods callable by name. Templates, delayed calls, messages and the automation host all go
// through here, so the names in files and scripts are the names in the code.
//
//   class Missile : public Behaviour {
//   public:
//     float speed = 10;
//     float mass() const;
//     void setMass(float mass);  // does more than store: fields written by name must call it
//     void explode();
//     template <class T> static void describe(TypeBuilder<T>& type) {
//       type.field("speed", &Missile::speed)
//           .field("mass", &Missile::mass, &Missile::setMass);
//       type.method("explode", &Missile::explode);
//     }
//   };
//   BH_COMPONENT(Missile)        // in Missile.cpp, which includes platform/assets/FieldCodec.h
//
// A name is taken once: a second type registered under it is refused and recorded in clashes(),
// and the game refuses to start. Types in namespaces register their unqualified name.
//
// This header stays light (no JSON, no codecs), because every component header includes it: the
// field bindings are defined with the codecs in platform/assets/FieldCodec.h and instantiated only
// where a type is registered.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Argument.h"
#include "platform/core/Component.h"

namespace bh {

struct DecodeContext;
struct InstanceContext;

// Enumerations list their names once: BH_ENUM_NAMES(GameManager::GameState, {{"Paused", ...}, ...})
template <class E>
struct EnumNames;

struct FieldInfo {
  std::string name;
  std::string typeName;
  // Checks a file's value and returns what writes it into a new component (refs resolve then).
  std::function<std::function<void(Component&, const InstanceContext&)>(const nlohmann::json&, DecodeContext&)> decode;
  std::function<std::string(const Component&)> text;
  std::function<nlohmann::json(const Component&)> toJson;
  // Writes `from`'s value into `to`: a template's prototype into a new instance. Empty for fields
  // that refer to objects of the file, which every instance resolves to its own objects.
  std::function<void(Component& to, const Component& from)> copy;
};

struct MethodInfo {
  std::string name;
  bool takesArgument = false;
  std::string parameterType;
  // Throws ArgumentError when the argument does not fit the parameter.
  std::function<Argument(Component&, const Argument&)> call;
};

class ComponentType {
public:
  ComponentType(std::string name, std::type_index cppType, std::function<std::unique_ptr<Component>()> create)
      : name_(std::move(name)), cppType_(cppType), create_(std::move(create)) {}

  const std::string& name() const { return name_; }
  std::type_index cppType() const { return cppType_; }
  // A new component that knows its type, on no object yet.
  std::unique_ptr<Component> create() const;
  // Every copyable field, then the state the type copies itself (`copyFromPrototype`, below).
  void copyValues(Component& to, const Component& from) const;
  const std::vector<FieldInfo>& fields() const { return fields_; }
  const std::vector<MethodInfo>& methods() const { return methods_; }
  // The frame callbacks the type overrides; all of them unless told, which costs only empty calls.
  CallbackMask callbacks() const { return callbacks_; }
  void setCallbacks(CallbackMask callbacks) { callbacks_ = callbacks; }
  const FieldInfo* field(std::string_view name) const;
  const MethodInfo* method(std::string_view name) const;
  // The registered defaults, read off a fresh instance.
  nlohmann::json defaults() const;

private:
  template <class T>
  friend class TypeBuilder;
  friend class ComponentRegistry;
  std::string name_;
  std::type_index cppType_;
  std::function<std::unique_ptr<Component>()> create_;
  std::function<void(Component&, const Component&)> copyState_;
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
  CallbackMask callbacks_ = allCallbacks;
};

template <class T>
class TypeBuilder {
public:
  explicit TypeBuilder(ComponentType& type) : type_(type) {}

  // `member` may belong to a base class, so bases can describe their part for every subclass.
  // Defined with the codecs (platform/assets/FieldCodec.h).
  template <class M, class C>
  TypeBuilder& field(std::string name, M C::*member);
  // For a field whose setter does more than store (a body or shape rebuilt, a value clamped):
  // files, the host and template copies write through `setter`. `getter` is a const member
  // function or a data member; both may belong to base classes.
  template <class Getter, class R, class C, class P>
  TypeBuilder& field(std::string name, Getter getter, R (C::*setter)(P));

  template <class R, class C>
  TypeBuilder& method(std::string name, R (C::*function)()) {
    return addMethod<R>(std::move(name), false, "", [function](T& self, const Argument&) {
      return invokeReturning<R>([&] { return (self.*function)(); });
    });
  }
  template <class R, class C>
  TypeBuilder& method(std::string name, R (C::*function)() const) {
    return addMethod<R>(std::move(name), false, "", [function](T& self, const Argument&) {
      return invokeReturning<R>([&] { return (self.*function)(); });
    });
  }
  template <class R, class C, class P>
  TypeBuilder& method(std::string name, R (C::*function)(P)) {
    using Plain = std::remove_cvref_t<P>;
    return addMethod<R>(std::move(name), true, argumentTypeName(Argument(Plain{})),
                        [function](T& self, const Argument& argument) {
                          Plain value = argumentAs<Plain>(argument);
                          return invokeReturning<R>([&] { return (self.*function)(value); });
                        });
  }

private:
  template <class R, class F>
  static Argument invokeReturning(F&& call) {
    if constexpr (std::is_void_v<R>) {
      call();
      return Argument{};
    } else {
      return toArgument(call());
    }
  }
  template <class R, class F>
  TypeBuilder& addMethod(std::string name, bool takesArgument, std::string parameterType, F call) {
    MethodInfo info;
    info.name = std::move(name);
    info.takesArgument = takesArgument;
    info.parameterType = std::move(parameterType);
    info.call = [call](Component& component, const Argument& argument) {
      return call(static_cast<T&>(component), argument);
    };
    type_.methods_.push_back(std::move(info));
    return *this;
  }
  ComponentType& type_;
};

// Two C++ types registered under one name; the first keeps it.
struct NameClash {
  std::string name;
  std::string kept;  // demangled C++ types
  std::string refused;
  std::string message() const;
};

class ComponentRegistry {
public:
  static ComponentRegistry& instance();

  // A type may also define `void copyFromPrototype(const T& prototype)` for state that is not a
  // field but that game code may change on a template (a renderer's material); instances made
  // from the template call it after the fields are copied.
  template <class T>
  bool add(std::string name) {
    auto type = std::make_unique<ComponentType>(name, std::type_index(typeid(T)),
                                                [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    type->setCallbacks(ownCallbacks<T>());
    if constexpr (requires(TypeBuilder<T> & builder) { T::describe(builder); }) {
      TypeBuilder<T> builder(*type);
      T::describe(builder);
    }
    if constexpr (requires(T & to, const T& from) { to.copyFromPrototype(from); }) {
      type->copyState_ = [](Component& to, const Component& from) {
        static_cast<T&>(to).copyFromPrototype(static_cast<const T&>(from));
      };
    }
    return add(std::move(type));
  }
  // False, with the clash recorded, when the name is taken.
  bool add(std::unique_ptr<ComponentType> type);

  const ComponentType* find(std::string_view name) const;
  const ComponentType* find(std::type_index cppType) const;
  std::vector<const ComponentType*> all() const;
  // Every refused registration, in the order they came; the game does not start while any exists.
  const std::vector<NameClash>& clashes() const { return clashes_; }

private:
  std::unordered_map<std::string, std::unique_ptr<ComponentType>> byName_;
  std::unordered_map<std::type_index, const ComponentType*> byCppType_;
  std::vector<NameClash> clashes_;
};

}  // namespace bh

#define BH_ENUM_NAMES(Enum, ...)                                                  \
  template <>                                                                     \
  struct bh::EnumNames<Enum> {                                                    \
    static const std::vector<std::pair<std::string, Enum>>& list() {              \
      static const std::vector<std::pair<std::string, Enum>> names = __VA_ARGS__; \
      return names;                                                               \
    }                                                                             \
  };
