#pragma once
// Objects and the weak references the game holds to them. A destroyed object reads as null;
// reaching through a null reference throws MissingObject, which the engine catches at the
// callback boundary and logs, so the step that needed the object stops and the frame goes on.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace bh {

class MissingObject : public std::runtime_error {
public:
  explicit MissingObject(const std::string& what) : std::runtime_error(what) {}
};

// Shared between an object and every reference to it; outlives the object.
struct Lifeline {
  bool alive = true;
};

class Object {
public:
  Object() : lifeline_(std::make_shared<Lifeline>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { lifeline_->alive = false; }

  bool alive() const { return lifeline_->alive; }
  const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }

protected:
  // Marks the object gone for every reference while its memory still exists (destruction order).
  void markDead() { lifeline_->alive = false; }

private:
  std::shared_ptr<Lifeline> lifeline_;
};

template <class T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : object_(object), lifeline_(object ? object->lifeline() : nullptr) {}
  Ref(T& object) : Ref(&object) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  // Null when the object is gone; never throws.
  T* get() const { return alive() ? object_ : nullptr; }
  bool alive() const { return lifeline_ && lifeline_->alive; }
  explicit operator bool() const { return alive(); }

  T* operator->() const { return &require(); }
  T& operator*() const { return require(); }
  T& require() const {
    if (!alive()) throw MissingObject(missingText());
    return *object_;
  }

  // Identity, not liveness: two references to one dead object still compare equal.
  friend bool operator==(const Ref& a, const Ref& b) { return a.object_ == b.object_ && a.lifeline_ == b.lifeline_; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a.alive(); }

  template <class U>
  Ref<U> as() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

private:
  static std::string missingText();

  T* object_ = nullptr;
  std::shared_ptr<Lifeline> lifeline_;
};

std::string missingObjectText(const char* typeName);
// A type name as a reader wants it: demangled, without the engine namespace.
std::string demangle(const char* name);
// "combat::Missile" -> "Missile"; scopes inside template arguments stay ("Pool<combat::Missile>").
std::string withoutScopes(std::string_view name);

template <class T>
std::string Ref<T>::missingText() {
  return missingObjectText(typeid(T).name());
}

}  // namespace bh
