#pragma once
// Short forms on scene objects: children by index or index path, and copying a component with
// its authored private values onto another object.
#include <initializer_list>
#include <span>

#include "platform/core/SceneObject.h"

class SceneObjectExtensions {
 public:
  SceneObjectExtensions() = delete;
  /// Child number `childIndex` of the object's transform; null with an error line if none.
  static Transform* GetChild(SceneObject& GO, int childIndex);
  static Transform* GetChild(SceneObject& GO, std::span<const int> childrenIndex);
  static Transform* GetChild(SceneObject& GO, std::initializer_list<int> childrenIndex) {
    return GetChild(GO, std::span<const int>(childrenIndex.begin(), childrenIndex.size()));
  }

  /// Adds a component of `original`'s exact type to `destination` and copies the fields that
  /// the type itself declares as authored private values (public fields and base classes'
  /// private fields are left at their defaults). References are copied as they are, so both
  /// components then share the referenced object. Returns the new component.
  static Component* CopyComponent(SceneObject& destination, const Component& original);
  template <class T>
  static T* CopyComponent(SceneObject& destination, const T& original) {
    return static_cast<T*>(CopyComponent(destination, static_cast<const Component&>(original)));
  }
};
