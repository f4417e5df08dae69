/*
 * Registers this library's component types, after those of the foundation and platform modules
 * they build on.
 */
#include "library/utilities/RegisterTypes.h"

#include "foundation/RegisterTypes.h"
#include "library/utilities/CanvasHelper.h"
#include "library/utilities/GravityModifier.h"
#include "library/utilities/LightParameter.h"
#include "library/utilities/Magnet.h"
#include "platform/core/Reflect.h"
#include "platform/core/RegisterTypes.h"
#include "platform/data/RegisterTypes.h"
#include "platform/physics/RegisterTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RegisterTypes.h"

void RegisterLibraryUtilitiesTypes() {
  // The initialiser of a static local runs once, on the first call, so repeated calls register
  // nothing again. A new component type of this library needs its own line inside the lambda.
  static const bool done = [] {
    RegisterFoundationTypes();
    RegisterPlatformCoreTypes();
    RegisterPlatformDataTypes();
    RegisterPlatformPhysicsTypes();
    RegisterPlatformUiTypes();
    TypeInfo::Register(TypeOf<OrvaneLibrary::Helpers::CanvasHelper>());
    TypeInfo::Register(TypeOf<OrvaneLibrary::Tools::Physics::GravityModifier>());
    TypeInfo::Register(TypeOf<OrvaneLibrary::Tools::Lights::LightParameter>());
    TypeInfo::Register(TypeOf<OrvaneLibrary::Tools::Physics::Magnet>());
    return true;
  }();
  (void)done;
}
