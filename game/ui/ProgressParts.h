#pragma once
// The authored parts shared by the progress bar and circle, looked up by name under the widget.
#include <string>

#include "library/utilities/TransformExtensions.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Graphic.h"

namespace ProgressParts {
inline constexpr const char* kFill = "FillBackground";
inline constexpr const char* kUnits = "Units";

/// The T on the shallowest descendant named `name`; logs an error and gives null when missing.
template <class T>
T* FindPart(Component& widget, const char* name) {
  Transform* found = TransformDeepChildExtension::FindDeepChildBreadth(widget.transform(), name);
  T* part = found ? found->GetComponent<T>() : nullptr;
  if (!part)
    Log::Error(std::string(widget.TypeName()) + ": " + widget.sceneObject().Name() + " has no " + TypeOf<T>().name +
                   " named \"" + name + "\"",
               &widget);
  return part;
}

/// False, with an error line, for a value that is not a number (it would stick in the clamp).
inline bool IsNumber(float value, const Component& widget) {
  if (value == value) return true;
  Log::Error(std::string(widget.TypeName()) + ": " + widget.sceneObject().Name() +
                 " ignores a fill value that is not a number",
             &widget);
  return false;
}

/// Fill and text colours, and the text shown only with `displayUnits`.
inline void ApplyLook(Image* fill, Text* units, Color mainColor, Color unitsColor, bool displayUnits) {
  if (fill) fill->color = mainColor;
  if (units) {
    units->color = unitsColor;
    units->sceneObject().SetActive(displayUnits);
  }
}
}  // namespace ProgressParts
