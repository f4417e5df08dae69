// Routines are resumed once per frame after the per-frame steps (and the
// end-of-frame waits after rendering). A routine never resumes in the frame it suspended in,
// except end-of-frame waits and waits for another routine. Entries are only appended while
// resuming, so indices stay valid; dead entries are swept at the end of the frame.
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void Routine::promise_type::unhandled_exception() { Log::Error("A routine stopped on an exception"); }

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void routine_detail::Suspend(Routine::promise_type& p, WaitKind kind) {
  p.wait = kind;
  p.suspendFrame = p.engine ? p.engine->frameCount() : 0;
  p.until = nullptr;
}

double routine_detail::Now(Routine::promise_type& p) { return p.engine ? p.engine->time() : 0.0; }

bool WaitFor::await_ready() const {
  Engine* e = Engine::CurrentOrNull();
  return !e || !e->scheduler().IsRoutineRunning(routine);
}

RoutineHandle Scheduler::StartRoutine(Behaviour& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (!owner.sceneObject().activeInHierarchy()) {
    Log::Error("Routine couldn't be started because the scene object '" + owner.Name() + "' is inactive!", &owner);
    h.destroy();
    return {};
  }
  h.promise().engine = &engine_;
  uint64_t id = nextRoutineId_++;
  routines_.push_back({id, h, Handle<Behaviour>(&owner)});
  ResumeRoutine(routines_.size() - 1);
  return {id};
}

void Scheduler::ResumeRoutine(size_t index) {
  Routine::Handle h = routines_[index].handle;
  Routine::promise_type* previous = runningRoutine_;
  runningRoutine_ = &h.promise();
  h.resume();
  runningRoutine_ = previous;
  RoutineEntry& e = routines_[index];
  if (h.done() || e.dead) {
    h.destroy();
    e.handle = {};
    e.dead = true;
    MarkDead();
  }
}

void Scheduler::StopRoutine(RoutineHandle handle) {
  if (!handle) return;
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry& e = routines_[i];
    if (e.id != handle.id || e.dead) continue;
    e.dead = true;
    MarkDead();
    // A routine that stops itself is destroyed once it suspends (ResumeRoutine sees dead).
    if (e.handle && &e.handle.promise() != runningRoutine_) {
      e.handle.destroy();
      e.handle = {};
    }
  }
}

void Scheduler::StopAllRoutines(const Behaviour& owner) {
  // One pass over the list: stopping by id would search it again for every routine.
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry& e = routines_[i];
    if (e.dead || e.owner.Get() != &owner) continue;
    e.dead = true;
    MarkDead();
    if (e.handle && &e.handle.promise() != runningRoutine_) {
      Routine::Handle h = e.handle;
      e.handle = {};
      h.destroy();  // may run destructors that start routines: `e` is not used after this
    }
  }
}

bool Scheduler::IsRoutineRunning(RoutineHandle handle) const {
  for (const auto& e : routines_)
    if (e.id == handle.id) return !e.dead;
  return false;
}

void Scheduler::ResumeRoutines(bool endOfFrame) {
  for (size_t i = 0, n = routines_.size(); i < n; ++i) {
    RoutineEntry& e = routines_[i];
    if (e.dead) continue;
    if (!e.owner) {
      StopRoutine({e.id});
      continue;
    }
    Routine::promise_type& p = e.handle.promise();
    bool ready = false;
    if (endOfFrame) {
      ready = p.wait == WaitKind::EndOfFrame;
    } else {
      bool later = engine_.frameCount() > p.suspendFrame;
      switch (p.wait) {
        case WaitKind::NextFrame: ready = later; break;
        // Time sums float frame times, so a wait of n whole frames lands a few ulps short.
        case WaitKind::Seconds: ready = later && engine_.time() + 1e-6 >= p.wakeTime; break;
        case WaitKind::Until: ready = later && (!p.until || p.until()); break;
        case WaitKind::Routine: ready = !IsRoutineRunning({p.waitFor}); break;
        default: break;
      }
    }
    if (ready) ResumeRoutine(i);
  }
}

void Scheduler::ScheduleInvoke(Behaviour& owner, size_t callIndex, float seconds) {
  invokes_.push_back({Handle<Behaviour>(&owner), callIndex, engine_.time() + double(std::max(0.0f, seconds))});
}

void Scheduler::CancelInvokes(const Behaviour& owner, const std::string* name) {
  for (auto& e : invokes_) {
    if (e.dead || e.owner.Get() != &owner) continue;
    if (name && owner.CallAt(e.callIndex).name != *name) continue;
    e.dead = true;
    MarkDead();
  }
}

bool Scheduler::HasInvoke(const Behaviour& owner, const std::string& name) const {
  for (const auto& e : invokes_)
    if (!e.dead && e.owner.Get() == &owner && owner.CallAt(e.callIndex).name == name) return true;
  return false;
}

void Scheduler::RunInvokes() {
  for (size_t i = 0, n = invokes_.size(); i < n; ++i) {
    if (invokes_[i].dead) continue;
    Behaviour* b = invokes_[i].owner.Get();
    if (!b) {
      invokes_[i].dead = true;
      MarkDead();
      continue;
    }
    if (engine_.time() + 1e-6 < invokes_[i].due) continue;
    invokes_[i].dead = true;
    MarkDead();
    auto fn = b->CallAt(invokes_[i].callIndex).fn;  // the call may register or cancel others
    if (fn) fn();
  }
}

void Scheduler::MarkDead() { engine_.needsCompaction_ = true; }

void Scheduler::Compact() {
  std::erase_if(routines_, [](const RoutineEntry& r) { return r.dead; });
  std::erase_if(invokes_, [](const InvokeEntry& e) { return e.dead; });
}

void Scheduler::Clear() {
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
}

Scheduler::~Scheduler() { Clear(); }
