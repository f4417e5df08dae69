#pragma once
// The operation host: one hidden (internal) scene object whose behaviour runs every operation
// routine; scene queries do not see it.
// It lives in the scene that was active when it was first needed; loading another scene
// destroys it together with its routines, and the next use creates a new one.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace OrvaneLibrary::Core {

class RoutineHost : public Behaviour {
  MR_OBJECT_NAMED(RoutineHost, Behaviour, "OrvaneLibrary.Core.RoutineHost")
 public:
  /// Name of the scene object made by Instance.
  static constexpr const char* kHostObjectName = "[OrvaneRoutineHost]";

  /// The current host. Creates one (a new root object in the current engine's scene) when
  /// there is none, when the last one was destroyed or is being destroyed, or when it belongs
  /// to another engine than the current one.
  static RoutineHost* Instance();
  /// Stops that routine on the host (creating a host first if there is none); a routine that
  /// already ended, or an empty handle, is ignored.
  static void StopOne(RoutineHandle handle);
  /// Stops every routine running on the host: targets keep their last written values and no
  /// completion callback runs.
  static void StopAll();

  /// The host created last becomes the current one, a designer-placed one included.
  void OnCreate() override;

 private:
  static Handle<RoutineHost> _instance;
};

}  // namespace OrvaneLibrary::Core
