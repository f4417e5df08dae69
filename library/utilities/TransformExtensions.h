#pragma once
// Short forms for common transform work: one-axis setters, reset, child by index path, and the
// two searches by name (breadth-first with the parent as a candidate, depth-first without).
#include <initializer_list>
#include <span>
#include <string_view>

#include "platform/core/Transform.h"

class TransformExtensions {
 public:
  TransformExtensions() = delete;

  /// Each setter reads the whole vector, replaces one axis and writes it back; the Euler
  /// setters therefore keep the other two angles as the rotation reports them now.
  static void setPosX(Transform& trans, float x);
  static void setPosY(Transform& trans, float y);
  static void setPosZ(Transform& trans, float z);
  static void setPosLocX(Transform& trans, float x);
  static void setPosLocY(Transform& trans, float y);
  static void setPosLocZ(Transform& trans, float z);
  static void setRotX(Transform& trans, float x);
  static void setRotY(Transform& trans, float y);
  static void setRotZ(Transform& trans, float z);
  static void setRotLocX(Transform& trans, float x);
  static void setRotLocY(Transform& trans, float y);
  static void setRotLocZ(Transform& trans, float z);
  static void setScaleX(Transform& trans, float x);
  static void setScaleY(Transform& trans, float y);
  static void setScaleZ(Transform& trans, float z);

  /// World position at the origin, identity local rotation, unit local scale.
  static void ResetTransformation(Transform& trans);

  /// Walks child indices from `trans` (an empty path gives `trans`). An index outside a child
  /// list writes an error line and gives null.
  static Transform* GetChild(Transform& trans, std::span<const int> childrenIndex);
  static Transform* GetChild(Transform& trans, std::initializer_list<int> childrenIndex) {
    return GetChild(trans, std::span<const int>(childrenIndex.begin(), childrenIndex.size()));
  }
};

class TransformDeepChildExtension {
 public:
  TransformDeepChildExtension() = delete;
  /// The shallowest transform named `aName` (exact), `aParent` itself included; null if none.
  static Transform* FindDeepChildBreadth(Transform& aParent, std::string_view aName);
  /// The first descendant named `aName` in pre-order, `aParent` excluded; null if none.
  static Transform* FindDeepChildDepth(Transform& aParent, std::string_view aName);
};
