#pragma once
// A small engine demo that the headless run plays until the game's own scenes take over:
// a runner body crosses a trigger gate, a spinner turns, a clock routine ticks.
#include "platform/core/Engine.h"

class DemoRunner : public Behaviour {
  MR_OBJECT(DemoRunner, Behaviour)
 public:
  float Speed = 5.0f;
  void OnPhysicsStep() override;
  static void Reflect(Reflector& r);
};

class DemoGate : public Behaviour {
  MR_OBJECT(DemoGate, Behaviour)
 public:
  int Entries = 0;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

class DemoSpinner : public Behaviour {
  MR_OBJECT(DemoSpinner, Behaviour)
 public:
  float DegreesPerSecond = 90.0f;
  void OnFrame() override;
  static void Reflect(Reflector& r);
};

class DemoClock : public Behaviour {
  MR_OBJECT(DemoClock, Behaviour)
 public:
  float Interval = 1.0f;
  Handle<DemoSpinner> Spinner;
  void OnCreate() override;
  void OnStart() override;
  static void Reflect(Reflector& r);

 private:
  Routine Tick();
  int ticks_ = 0;
};
