#pragma once
// Placement of a scene object: local position, rotation and scale under an optional parent,
// with ordered children. World values are composed from the parent chain on demand.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Transform : public Component {
  MR_OBJECT(Transform, Component)
 public:
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) { localPosition_ = p; }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) { localRotation_ = q.Normalized(); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; }
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 deg) { localRotation_ = Quaternion::Euler(deg); }

  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
  /// Product of the scales up the chain (exact without rotated non-uniform scales).
  Vector3 lossyScale() const;
  void SetPositionAndRotation(Vector3 p, Quaternion q) { SetPosition(p); SetRotation(q); }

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

 private:
  friend class SceneObject;
  friend class Engine;
  std::vector<Transform*>& Siblings();
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};
