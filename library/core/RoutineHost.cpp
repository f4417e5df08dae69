#include "library/core/RoutineHost.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace OrvaneLibrary::Core {

Handle<RoutineHost> RoutineHost::_instance;

RoutineHost* RoutineHost::Instance() {
  Engine& engine = Engine::Current();
  RoutineHost* host = _instance.Get();
  bool usable =
      host && !host->IsDestroyRequested() && !host->sceneObject().IsDestroyRequested() && &host->engine() == &engine;
  if (!usable) {
    SceneObject* object = engine.CreateObject(kHostObjectName);
    // OnCreate runs inside AddComponent on an active object and makes it the instance.
    object->AddComponent<RoutineHost>();
  }
  return _instance.Get();
}

void RoutineHost::StopOne(RoutineHandle handle) { Instance()->StopRoutine(handle); }

void RoutineHost::StopAll() { Instance()->StopAllRoutines(); }

void RoutineHost::OnCreate() { _instance = this; }

}  // namespace OrvaneLibrary::Core
