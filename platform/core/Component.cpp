/*
 * Forwards component queries to the owning scene object and its engine, and behaviour requests to
 * the engine's scheduler. The forwarders dereference owner_ unchecked, so they may be called only
 * once it is set. Named calls live in calls_, and the scheduler is handed their index, not their
 * name.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }
Input& Component::input() const { return owner_->engine().input(); }
Screen& Component::screen() const { return owner_->engine().screen(); }
const std::string& Component::Name() const { return owner_->Name(); }
void Component::SetName(std::string name) { owner_->SetName(std::move(name)); }
const std::string& Component::Tag() const { return owner_->Tag(); }
bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

void Behaviour::OnImageRendered(RenderImage&, RenderImage&) {}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && sceneObject().activeInHierarchy(); }

// Before OnCreate, or on an inactive object, only the flag changes. Otherwise the engine runs the
// enable or disable step, with the flag already holding its new value. Setting the same value
// again does nothing.
void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (!created_ || !sceneObject().activeInHierarchy()) return;
  if (value) engine().RunEnable(this);
  else engine().RunDisable(this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  return engine().scheduler().StartRoutine(*this, std::move(routine));
}
void Behaviour::StopRoutine(RoutineHandle routine) { engine().scheduler().StopRoutine(routine); }
void Behaviour::StopAllRoutines() { engine().scheduler().StopAllRoutines(*this); }

// A repeated name replaces the function in place and new names go at the end, so indices already
// given to the scheduler keep their meaning.
void Behaviour::RegisterCall(const std::string& name, std::function<void()> call) {
  if (!calls_) calls_ = std::make_unique<std::vector<Call>>();
  for (auto& c : *calls_)
    if (c.name == name) {
      c.fn = std::move(call);
      return;
    }
  calls_->push_back({name, std::move(call)});
}

void Behaviour::Invoke(const std::string& name, float seconds) {
  // The null test covers a behaviour that never registered a call; like an unknown name, it
  // schedules nothing and logs the error below.
  for (size_t i = 0; calls_ && i < calls_->size(); ++i)
    if ((*calls_)[i].name == name) {
      engine().scheduler().ScheduleInvoke(*this, i, seconds);
      return;
    }
  Log::Error("Trying to Invoke method: " + TypeName() + "." + name + " couldn't be called.", this);
}

void Behaviour::CancelInvoke(const std::string& name) { engine().scheduler().CancelInvokes(*this, &name); }
void Behaviour::CancelInvoke() { engine().scheduler().CancelInvokes(*this, nullptr); }
bool Behaviour::IsInvoking(const std::string& name) const { return engine().scheduler().HasInvoke(*this, name); }
