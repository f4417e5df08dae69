#pragma once
// Routines: C++20 coroutines owned by a behaviour and resumed by the engine's frame loop.
//
//   Routine Blink(...) { for (;;) { Toggle(); co_await Seconds(0.5f); } }
//   RoutineHandle h = StartRoutine(Blink(...));   // runs up to its first wait in this call
//
// Waits: NextFrame (after the next frame's per-frame steps), Seconds (scaled time), EndOfFrame
// (after rendering), Until (a condition checked once per frame) and WaitFor (another routine
// ending). A routine ends silently when its behaviour is destroyed or its object deactivated.
#include <cstdint>
#include <functional>

#include "platform/base/Coroutine.h"

class Engine;

enum class WaitKind : int32_t { None, NextFrame, Seconds, EndOfFrame, Until, Routine };

class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(mrco::coroutine_handle<promise_type>::from_promise(*this)); }
    mrco::suspend_always initial_suspend() noexcept { return {}; }
    mrco::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    Engine* engine = nullptr;
    WaitKind wait = WaitKind::None;
    uint64_t suspendFrame = 0;
    double wakeTime = 0;
    std::function<bool()> until;
    uint64_t waitFor = 0;
  };
  using Handle = mrco::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();
  /// Hands the coroutine over to the engine.
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

/// Names a started routine; stays valid (and harmless) after the routine ended.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

namespace routine_detail {
void Suspend(Routine::promise_type& p, WaitKind kind);
double Now(Routine::promise_type& p);
}  // namespace routine_detail

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { routine_detail::Suspend(h.promise(), WaitKind::NextFrame); }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { routine_detail::Suspend(h.promise(), WaitKind::EndOfFrame); }
  void await_resume() const noexcept {}
};

/// Waits for seconds of scaled time (a time scale of 0 holds it).
struct Seconds {
  float seconds;
  explicit Seconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    routine_detail::Suspend(h.promise(), WaitKind::Seconds);
    h.promise().wakeTime = routine_detail::Now(h.promise()) + double(seconds);
  }
  void await_resume() const noexcept {}
};

struct Until {
  std::function<bool()> condition;
  explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition && condition(); }
  void await_suspend(Routine::Handle h) {
    routine_detail::Suspend(h.promise(), WaitKind::Until);
    h.promise().until = std::move(condition);
  }
  void await_resume() const noexcept {}
};

/// Waits until another routine has ended.
struct WaitFor {
  RoutineHandle routine;
  explicit WaitFor(RoutineHandle r) : routine(r) {}
  bool await_ready() const;
  void await_suspend(Routine::Handle h) {
    routine_detail::Suspend(h.promise(), WaitKind::Routine);
    h.promise().waitFor = routine.id;
  }
  void await_resume() const noexcept {}
};
