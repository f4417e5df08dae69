/*
 * Runs the registration of each module in turn; the renderer's is compiled in only when
 * MR_HAVE_RENDER is set.
 */
#include "app/RegisterTypes.h"

#include "game/RegisterTypes.h"
#include "library/core/RegisterTypes.h"
#include "library/utilities/RegisterTypes.h"
#include "prototypes/RegisterTypes.h"
#if MR_HAVE_RENDER
#include "platform/render/RegisterTypes.h"
#endif

void RegisterAppTypes() {
  RegisterGameTypes();
  RegisterLibraryCoreTypes();
  RegisterLibraryUtilitiesTypes();
  RegisterPrototypesTypes();
#if MR_HAVE_RENDER
  RegisterPlatformRenderTypes();
#endif
}
