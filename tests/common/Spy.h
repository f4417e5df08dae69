#pragma once
// A behaviour that writes every lifecycle and trigger step it receives, as (object name, step),
// into the StepLog that is open; tests compare the log with the order they expect.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/Physics.h"

using Step = std::pair<std::string, std::string>;
using Steps = std::vector<Step>;

/// Collects the steps of every Spy while it lives (one open at a time).
class Engine;

class StepLog {
 public:
  StepLog();
  ~StepLog();
  StepLog(const StepLog&) = delete;
  StepLog& operator=(const StepLog&) = delete;

  static StepLog* Open();
  void Add(const std::string& object, std::string step);
  /// Steps whose name is one of `kinds`, in order (all steps when `kinds` is empty).
  Steps Only(std::initializer_list<std::string_view> kinds) const;
  /// Steps of one object, names only.
  std::vector<std::string> Of(const std::string& object) const;
  void Clear() { steps.clear(); }

  Steps steps;
  /// When false, the per-frame and physics steps are not written (long runs stay readable).
  bool recordTicks = true;

 private:
  StepLog* previous_;
};

/// Writes "create", "enable", "start", "physics", "frame", "disable", "destroy" and
/// "enter:<other>", "stay:<other>", "exit:<other>". `onStep` runs after each write.
class Spy : public Behaviour {
  MR_OBJECT(Spy, Behaviour)
 public:
  std::function<void(Spy&, const std::string& step)> onStep;

  void OnCreate() override { Write("create"); }
  void OnEnable() override { Write("enable"); }
  void OnStart() override { Write("start"); }
  void OnPhysicsStep() override { Tick("physics"); }
  void OnFrame() override { Tick("frame"); }
  void OnDisable() override { Write("disable"); }
  void OnDestroy() override { Write("destroy"); }
  void OnTriggerEnter(Collider& other) override { Write("enter:" + other.Name()); }
  void OnTriggerStay(Collider& other) override { Write("stay:" + other.Name()); }
  void OnTriggerExit(Collider& other) override { Write("exit:" + other.Name()); }

 private:
  void Tick(const char* step);
  void Write(const std::string& step);
};

/// A new object carrying a Spy.
Spy* AddSpy(Engine& engine, const std::string& name, Transform* parent = nullptr);
