#pragma once
// Timed routines as C++20 coroutines. A routine body runs at once up to its first wait:
//   Routine blink() { co_await seconds(0.05f); ... co_await nextFrame(); co_await fixedStep(); }
// `co_await other()` runs another routine to its end first. A routine belongs to the behaviour
// that started it and ends with it (destroyed, or its object deactivated).
#include <coroutine>
#include <exception>
#include <utility>

namespace bh {

class Behaviour;
struct RoutineState;

class Routine {
public:
  struct promise_type {
    RoutineState* state = nullptr;         // shared by a routine and the routines it awaits
    std::coroutine_handle<> continuation;  // the awaiting routine, resumed when this one ends
    std::exception_ptr failure;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> done) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { reset(); }

  // Awaiting a routine runs it inside the awaiting one, which resumes when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept;
  void await_resume();

  Handle release() { return std::exchange(handle_, {}); }

private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

enum class WaitKind { None, Seconds, NextFrame, FixedStep };

// What the routine chain is waiting for; owned by the scheduler.
struct RoutineState {
  Behaviour* owner = nullptr;
  Routine::Handle top;
  std::coroutine_handle<> resumePoint;  // the innermost suspended routine
  WaitKind wait = WaitKind::None;
  double due = 0;           // game time, for Seconds
  long long waitFrame = 0;  // the frame the wait began; a wait never ends in that frame
  long long waitStep = 0;   // the fixed step count when the wait began
  bool finished = false;
  bool cancelled = false;
  bool running = false;
  long long id = 0;
};

struct SecondsAwaiter {
  float delay;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> waiting);
  void await_resume() const noexcept {}
};
struct FrameAwaiter {
  WaitKind kind;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> waiting);
  void await_resume() const noexcept {}
};

inline SecondsAwaiter seconds(float delay) { return {delay}; }
inline FrameAwaiter nextFrame() { return {WaitKind::NextFrame}; }
inline FrameAwaiter fixedStep() { return {WaitKind::FixedStep}; }

// A started routine, for stopping it.
class RoutineHandle {
public:
  RoutineHandle() = default;
  explicit RoutineHandle(long long id) : id_(id) {}
  long long id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }

private:
  long long id_ = 0;
};

RoutineHandle startRoutine(Behaviour& owner, Routine routine);
void stopRoutine(RoutineHandle handle);
void stopAllRoutines(Behaviour& owner);

}  // namespace bh
