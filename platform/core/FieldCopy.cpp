// Copying reflected values, the way template copies are made.
#include "platform/core/FieldCopy.h"

#include "platform/core/Log.h"

namespace {
template <class T>
T* As(void* p) {
  return static_cast<T*>(p);
}
}  // namespace

// Both pointers must address live values of exactly the kind `type` describes: the casts are
// unchecked and nothing is converted. Lists and structs recurse, so `remap` reaches references at
// any depth.
void CopyValue(const ValueType& type, void* dst, const void* src, const std::function<Object*(Object*)>& remap) {
  void* s = const_cast<void*>(src);
  switch (type.kind) {
    case FieldKind::Bool: *As<bool>(dst) = *As<bool>(s); return;
    case FieldKind::Int32:
    case FieldKind::Enum: *As<int32_t>(dst) = *As<int32_t>(s); return;
    case FieldKind::Int64: *As<int64_t>(dst) = *As<int64_t>(s); return;
    case FieldKind::Float: *As<float>(dst) = *As<float>(s); return;
    case FieldKind::Double: *As<double>(dst) = *As<double>(s); return;
    case FieldKind::String: *As<std::string>(dst) = *As<std::string>(s); return;
    case FieldKind::Vector2: *As<Vector2>(dst) = *As<Vector2>(s); return;
    case FieldKind::Vector3: *As<Vector3>(dst) = *As<Vector3>(s); return;
    case FieldKind::Vector4: *As<Vector4>(dst) = *As<Vector4>(s); return;
    case FieldKind::Quaternion: *As<Quaternion>(dst) = *As<Quaternion>(s); return;
    case FieldKind::Color: *As<Color>(dst) = *As<Color>(s); return;
    case FieldKind::Rect: *As<Rect>(dst) = *As<Rect>(s); return;
    case FieldKind::Ref: {
      Object* target = static_cast<HandleBase*>(s)->GetObject();
      // A null answer from `remap` keeps the original target. In a template copy, a reference to a
      // child inside the hierarchy moves to the copied child, while one to an outside object stays
      // shared.
      if (target && remap)
        if (Object* mapped = remap(target)) target = mapped;
      static_cast<HandleBase*>(dst)->Reset(target);
      return;
    }
    case FieldKind::Struct:
      CopyFields(*type.type, dst, src, remap);
      // Nested structs get their after-load step here, once their fields are in place. The
      // outermost object's step is left to the caller, as CopyHierarchy does.
      if (type.type->afterLoad) type.type->afterLoad(dst);
      return;
    case FieldKind::List: {
      size_t n = type.size(s);
      // Resizing comes first so that each `at(dst, i)` exists. Copying 3 elements over 5 leaves 3,
      // and an empty source empties the destination.
      type.resize(dst, n);
      for (size_t i = 0; i < n; ++i) CopyValue(*type.element, type.at(dst, i), type.at(s, i), remap);
      return;
    }
  }
}

void CopyFields(const TypeInfo& type, void* dst, const void* src, const std::function<Object*(Object*)>& remap) {
  // This may write into the source despite the const, so it must precede the field reads.
  if (type.beforeSave) type.beforeSave(const_cast<void*>(src));
  type.ForEachField(
      [&](const FieldInfo& f) { CopyValue(*f.type, f.access(dst), f.access(const_cast<void*>(src)), remap); });
}

void CopyReflectedFields(const Object& src, Object& dst, const std::function<Object*(Object*)>& remap) {
  // Types are compared by address, so even a derived type is refused, with `dst` left untouched.
  if (&src.Type() != &dst.Type()) {
    Log::Error("Cannot copy fields of " + src.TypeName() + " into " + dst.TypeName());
    return;
  }
  CopyFields(src.Type(), ReflectPointer(&dst), ReflectPointer(const_cast<Object*>(&src)), remap);
}
