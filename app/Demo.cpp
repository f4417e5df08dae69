/*
 * Small behaviours that put physics steps, trigger events, frame updates, routines and delayed
 * calls to work. The gate and the clock print what happens through Report, stamped with game time,
 * while the runner and the spinner only move themselves.
 */
#include "app/Demo.h"

#include <cstdio>

MR_REGISTER(DemoRunner);
MR_REGISTER(DemoGate);
MR_REGISTER(DemoSpinner);
MR_REGISTER(DemoClock);

namespace {
void Report(const std::string& text) { std::printf("[t=%5.2fs] %s\n", Time::time(), text.c_str()); }
}  // namespace

void DemoRunner::Reflect(Reflector& r) { r.Field("Speed", &DemoRunner::Speed); }
void DemoRunner::OnPhysicsStep() { transform().Translate(Vector3::Forward() * Speed * Time::deltaTime(), true); }

void DemoGate::OnTriggerEnter(Collider& other) {
  ++Entries;
  Report(other.Name() + " entered " + Name());
}
void DemoGate::OnTriggerExit(Collider& other) { Report(other.Name() + " left " + Name()); }

void DemoSpinner::Reflect(Reflector& r) { r.Field("DegreesPerSecond", &DemoSpinner::DegreesPerSecond); }
void DemoSpinner::OnFrame() { transform().Rotate({0, DegreesPerSecond * Time::deltaTime(), 0}); }

void DemoClock::Reflect(Reflector& r) { r.Field("Interval", &DemoClock::Interval).Field("Spinner", &DemoClock::Spinner); }

void DemoClock::OnCreate() {
  // Invoke in OnStart finds this call by the same text.
  RegisterCall("Announce", [this] { Report("delayed call: " + Name() + " has ticked " + std::to_string(ticks_) + " times"); });
}

void DemoClock::OnStart() {
  StartRoutine(Tick());
  // With the default Interval the routine has ticked at 1 s and 2 s by then, so the report says 2
  // times.
  Invoke("Announce", 2.5f);
}

Routine DemoClock::Tick() {
  for (;;) {
    co_await Seconds(Interval);
    ++ticks_;
    // An empty Spinner handle prints as 0 degrees.
    float yaw = Spinner ? Spinner->transform().eulerAngles().y : 0.0f;
    char line[96];
    std::snprintf(line, sizeof line, "tick %d, spinner at %.0f degrees", ticks_, yaw);
    Report(line);
  }
}
