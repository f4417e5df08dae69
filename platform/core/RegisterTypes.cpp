/*
 * Registers the Transform and SceneObject records for lookup by name, once, however often it is
 * called.
 */
#include "platform/core/RegisterTypes.h"

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"

void RegisterPlatformCoreTypes() {
  static const bool done = [] {
    TypeInfo::Register(TypeOf<Transform>());
    TypeInfo::Register(TypeOf<SceneObject>());
    return true;
  }();
  (void)done;
}
