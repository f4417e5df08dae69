#pragma once
// Placement of a scene object: local position, rotation and scale under an optional parent,
// with ordered children. World position, rotation and scale are cached, composed from the
// parent chain the same way when first read after a change of the transform or an ancestor.
#include <cstring>
#include <vector>

#include "platform/core/Component.h"
#include "platform/base/Math.h"

class Transform : public Component {
  MR_OBJECT(Transform, Component)
 public:
  // A setter that writes the very bits already there changes nothing: the world values and
  // the stamps stay (a figure parked at home every frame costs no placement anywhere).
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) { Assign(localPosition_, p); }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) { Assign(localRotation_, q.Normalized()); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { Assign(localScale_, s); }
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 deg) { Assign(localRotation_, Quaternion::Euler(deg)); }

  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
  /// Product of the scales up the chain (exact without rotated non-uniform scales).
  Vector3 lossyScale() const;
  void SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
  }

  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }

  /// Local point to world point.
  Vector3 TransformPoint(Vector3 p) const;
  Vector3 InverseTransformPoint(Vector3 p) const;
  /// Rotation only.
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
  /// Rotation and scale.
  Vector3 TransformVector(Vector3 v) const;
  Vector3 InverseTransformVector(Vector3 v) const;

  void Translate(Vector3 delta, bool worldSpace = false);
  void Rotate(Vector3 eulerDeg, bool worldSpace = false);
  void LookAt(Vector3 worldPoint, Vector3 up = Vector3::Up());

  Transform* parent() const { return parent_; }
  /// Re-parents; with worldPositionStays the world placement is kept, else the local one.
  /// A null parent makes the object a root. Refuses to parent under its own descendant.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return int(children_.size()); }
  Transform* GetChild(int index) const;
  /// The direct child of that name, or a path "a/b/c" of direct children.
  Transform* Find(std::string_view name) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& other) const;
  void DetachChildren();

  /// Changes whenever the world placement of this transform may have changed (its own change,
  /// an ancestor's, a re-parenting): caches of world values compare it. A new stamp is drawn
  /// when the world values are composed again after a change (the first read after it), so a
  /// change costs nothing below transforms that nobody has read since their last change.
  uint64_t changeStamp() const {
    if (worldDirty_) UpdateWorld();
    return changeStamp_;
  }
  /// Whether the world placement is the one that `changeStamp()` answered `stamp` for: no change
  /// since, without composing the world values to tell.
  bool UnchangedSince(uint64_t stamp) const { return !worldDirty_ && changeStamp_ == stamp; }
  /// Changes when the chain above this transform, the active state of this object or an
  /// ancestor, or the components that a lookup up the chain finds may have changed.
  uint64_t structureStamp() const { return structureStamp_; }
  /// Marks the world placement of this subtree changed; `structural` also bumps the subtree's
  /// structure stamps (the chain, active state or components).
  void Changed(bool structural) {
    // The invariant "dirty implies dirty descendants" (composing a transform's world values
    // composes its ancestors' first) lets a placement change stop at a dirty transform: all
    // below it are dirty already, and their stamps are drawn when they are read.
    if (!structural && worldDirty_) return;
    MarkSubtree(structural);
  }

 private:
  friend class SceneObject;
  friend class Engine;
  std::vector<Transform*>& Siblings();
  template <class V>
  void Assign(V& field, const V& value) {
    if (std::memcmp(&field, &value, sizeof(V)) == 0) return;
    field = value;
    Changed(false);
  }
  // The flag first: it fits in the padding at the end of the component's fields.
  mutable bool worldDirty_ = true;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  // World values, valid while !worldDirty_ (a dirty transform has only dirty descendants).
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  mutable Vector3 worldScale_;
  mutable uint64_t changeStamp_ = 0;  // drawn when the world values were last composed
  uint64_t structureStamp_ = 0;
  void UpdateWorld() const;
  void MarkSubtree(bool structural);
};
