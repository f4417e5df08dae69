#pragma once
// The engine's scheduler: routines and delayed calls owned by behaviours. Routines are resumed
// once per frame after the per-frame steps (and the end-of-frame waits after rendering).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class Engine;

class Scheduler {
 public:
  explicit Scheduler(Engine& engine) : engine_(engine) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines(const Behaviour& owner);
  bool IsRoutineRunning(RoutineHandle handle) const;
  void ScheduleInvoke(Behaviour& owner, size_t callIndex, float seconds);
  /// Cancels the owner's delayed calls named `name`, or all of them when `name` is null.
  void CancelInvokes(const Behaviour& owner, const std::string* name);
  bool HasInvoke(const Behaviour& owner, const std::string& name) const;

  /// Frame loop steps: due routines (or the end-of-frame waits), then due delayed calls.
  void ResumeRoutines(bool endOfFrame);
  void RunInvokes();
  /// Drops the entries that ended; the engine calls it in its end-of-frame sweep.
  void Compact();
  /// Destroys every routine frame (the engine is going away).
  void Clear();

 private:
  struct RoutineEntry {
    uint64_t id;
    Routine::Handle handle;
    Handle<Behaviour> owner;
    bool dead = false;
  };
  struct InvokeEntry {
    Handle<Behaviour> owner;
    size_t callIndex;
    double due;
    bool dead = false;
  };
  void ResumeRoutine(size_t index);
  void MarkDead();

  Engine& engine_;
  std::vector<RoutineEntry> routines_;
  uint64_t nextRoutineId_ = 1;
  Routine::promise_type* runningRoutine_ = nullptr;
  std::vector<InvokeEntry> invokes_;
};
