/*
 * Forwards child lookups to the object's transform, and duplicates a component by adding one of
 * the same type and copying its authored fields one by one through reflection.
 */
#include "library/utilities/SceneObjectExtensions.h"

#include "library/utilities/TransformExtensions.h"
#include "platform/core/Log.h"
#include "platform/data/ValueIO.h"

Transform* SceneObjectExtensions::GetChild(SceneObject& GO, int childIndex) {
  return GO.transform().GetChild(childIndex);
}

Transform* SceneObjectExtensions::GetChild(SceneObject& GO, std::span<const int> childrenIndex) {
  return TransformExtensions::GetChild(GO.transform(), childrenIndex);
}

Component* SceneObjectExtensions::CopyComponent(SceneObject& destination, const Component& original) {
  // Read from the object at run time, so a derived component passed as a base reference keeps its
  // derived type.
  const TypeInfo& type = original.Type();
  Component* copy = destination.AddComponent(type);
  if (!copy) {
    Log::Error("SceneObjectExtensions.CopyComponent: cannot add a " + type.name + " to " + destination.Name(),
               &destination);
    return nullptr;
  }
  // Field accessors take untyped addresses; the const_cast only fits that signature, `from` being
  // the copy's source.
  void* to = ReflectPointer(copy);
  void* from = ReflectPointer(const_cast<Component*>(&original));
  // Only the exact type's own list: the private fields of base classes are not visited.
  for (const FieldInfo& field : type.fields)
    if (field.flags & FieldFlags::Authored) CopyValue(*field.type, field.access(to), field.access(from), nullptr);
  return copy;
}
