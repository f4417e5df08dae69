#include "library/core/RoutineHost.h"

#include "platform/core/SceneLookup.h"
#include "platform/core/SceneObject.h"

namespace OrvaneLibrary::Core {

Handle<RoutineHost> RoutineHost::_instance;

RoutineHost* RoutineHost::Instance() {
  Engine& engine = SceneLookup::CurrentEngine();
  RoutineHost* host = _instance.Get();
  bool usable =
      host && !host->IsDestroyRequested() && !host->sceneObject().IsDestroyRequested() && &host->engine() == &engine;
  if (!usable) {
    SceneObject* object = SceneLookup::CreateObject(engine, kHostObjectName);
    // Internal: no scene query, layer mask or gameplay behaviour finds, pulls or destroys it.
    object->SetHideFlags(SceneObject::kHideInHierarchy);
    // During a scene build the engine holds OnCreate back, so the new host is made the
    // instance here too (OnCreate sets the same host again later).
    host = object->AddComponent<RoutineHost>();
    _instance = host;
  }
  return host;
}

void RoutineHost::StopOne(RoutineHandle handle) { Instance()->StopRoutine(handle); }

void RoutineHost::StopAll() { Instance()->StopAllRoutines(); }

void RoutineHost::OnCreate() { _instance = this; }

}  // namespace OrvaneLibrary::Core
