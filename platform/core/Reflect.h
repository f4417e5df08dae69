#pragma once
// Reflection: every serialisable class lists its fields once, in a static Reflect, and that
// one list drives scene files, the JSON form of objects, template copies and component copies.
//
// A class joins with MR_OBJECT(Class, Base) (objects: components, assets) inside its body and
// an optional `static void Reflect(Reflector& r)`; plain data structs only need Reflect.
// Value types are described by ValueType records: primitives, math types, enums (32-bit),
// Handle<T> references, nested reflected structs and std::vector of any of these.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Object.h"

enum class FieldKind : int32_t {
  Bool,
  Int32,
  Int64,
  Float,
  Double,
  String,
  Vector2,
  Vector3,
  Vector4,
  Quaternion,
  Color,
  Rect,
  Enum,
  Ref,
  Struct,
  List
};

namespace FieldFlags {
inline constexpr uint32_t Public = 1;    // a public, authored field
inline constexpr uint32_t Authored = 2;  // private but authored
inline constexpr uint32_t Hidden = 4;    // authored but hidden from the editor's view
}  // namespace FieldFlags

struct EnumEntry {
  const char* name;
  int32_t value;
};
struct EnumInfo {
  std::string name;
  std::vector<EnumEntry> entries;
  /// Name of a value, or null when the value has no name.
  const char* NameOf(int32_t value) const;
  bool ValueOf(std::string_view name, int32_t& out) const;
};

struct ValueType {
  FieldKind kind;
  const TypeInfo* type = nullptr;      // Ref: target type; Struct: the struct's type
  const EnumInfo* enumInfo = nullptr;  // Enum: names, may be null
  const ValueType* element = nullptr;  // List: element type
  size_t (*size)(const void*) = nullptr;
  void (*resize)(void*, size_t) = nullptr;
  void* (*at)(void*, size_t) = nullptr;
};

struct FieldInfo {
  std::string name;
  uint32_t flags;
  const ValueType* type;
  std::function<void*(void*)> access;  // owner (an Object* for objects) to the field
};

struct TypeInfo {
  std::string name;  // text form: dotted full name, or the bare name
  const TypeInfo* base = nullptr;
  std::vector<FieldInfo> fields;  // this class's own fields, in declaration order
  Object* (*create)() = nullptr;  // set for concrete objects
  void (*beforeSave)(void*) = nullptr;
  void (*afterLoad)(void*) = nullptr;
  bool isObject = false;
  uint32_t stepMask = ~0u;  // behaviours: the steps the class overrides
  /// The chain from the root class down to this one, by depth, for an answer of IsA in one
  /// look: set when the record is built (kNoDepth: unknown or deeper than the table, walked).
  static constexpr uint8_t kChainSize = 16, kNoDepth = 0xFF;
  uint8_t depth = kNoDepth;
  const TypeInfo* chain[kChainSize] = {};

  bool IsA(const TypeInfo& other) const {
    if (depth != kNoDepth && other.depth != kNoDepth) return other.depth <= depth && chain[other.depth] == &other;
    return IsAWalk(other);
  }
  bool IsAWalk(const TypeInfo& other) const;
  /// Fills depth and chain from base (whose own must be set already).
  void SetChain();
  /// Visits the fields of the whole chain, base fields first.
  void ForEachField(const std::function<void(const FieldInfo&)>& fn) const;
  const FieldInfo* FindField(std::string_view fieldName) const;
  /// A registered type by its text form, or by its bare name after the last dot.
  static const TypeInfo* Find(std::string_view typeName);
  /// Every registered type deriving from `base`.
  static std::vector<const TypeInfo*> AllDerivedFrom(const TypeInfo& base);
  static void Register(const TypeInfo& info);
};

class Reflector {
 public:
  explicit Reflector(TypeInfo& info) : info_(info) {}
  template <class C, class F>
  Reflector& Field(const char* name, F C::*member, uint32_t flags = FieldFlags::Public);

 private:
  TypeInfo& info_;
};

template <class T>
const TypeInfo& TypeOf();
namespace reflect_detail {
/// The record of T, set as soon as it is allocated: a class with a Handle<T> field of its own
/// type asks for its record while that record is still being filled.
template <class T>
const TypeInfo*& TypeSlot() {
  static const TypeInfo* slot = nullptr;
  return slot;
}
}  // namespace reflect_detail

/// Enumerations with names: MR_ENUM_NAMES(MonsterType, {"Fire", 0}, ...) at namespace scope
/// of the enumeration, so scene files may write "Fire" instead of 0.
#define MR_ENUM_NAMES(Enum, ...)                      \
  inline const EnumInfo* DescribeEnum(Enum*) {        \
    static const EnumInfo info{#Enum, {__VA_ARGS__}}; \
    return &info;                                     \
  }

#define MR_OBJECT_NAMED(Class, Base, Text)                          \
 public:                                                            \
  using Super = Base;                                               \
  static constexpr const char* kTypeName = Text;                    \
  static const TypeInfo& StaticType() { return ::TypeOf<Class>(); } \
  const TypeInfo& Type() const override { return StaticType(); }    \
                                                                    \
 public:
#define MR_OBJECT(Class, Base) MR_OBJECT_NAMED(Class, Base, #Class)

/// Makes a program's own class known by name to scene files (test and benchmark fixtures).
/// Library classes register through their library's Register<Name>Types function instead, so
/// no library depends on static initialisers.
#define MR_REGISTER(Class) static const bool mr_registered_##Class = (::TypeInfo::Register(::TypeOf<Class>()), true)
/// For templates and names that are not identifiers.
#define MR_REGISTER_AS(Class, Id) static const bool mr_registered_##Id = (::TypeInfo::Register(::TypeOf<Class>()), true)

namespace reflect_detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Element = T;
};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
  using Target = T;
};

template <class E>
const EnumInfo* EnumNames() {
  if constexpr (requires { DescribeEnum(static_cast<E*>(nullptr)); }) return DescribeEnum(static_cast<E*>(nullptr));
  else return nullptr;
}

template <class F>
const ValueType& ValueTypeOf();

template <class F>
ValueType MakeValueType() {
  ValueType v{};
  if constexpr (std::is_same_v<F, bool>) v.kind = FieldKind::Bool;
  else if constexpr (std::is_enum_v<F>) {
    static_assert(sizeof(F) == 4, "reflected enumerations are 32-bit");
    v.kind = FieldKind::Enum;
    v.enumInfo = EnumNames<F>();
  } else if constexpr (std::is_same_v<F, int32_t>) v.kind = FieldKind::Int32;
  else if constexpr (std::is_same_v<F, int64_t>) v.kind = FieldKind::Int64;
  else if constexpr (std::is_same_v<F, float>) v.kind = FieldKind::Float;
  else if constexpr (std::is_same_v<F, double>) v.kind = FieldKind::Double;
  else if constexpr (std::is_same_v<F, std::string>) v.kind = FieldKind::String;
  else if constexpr (std::is_same_v<F, Vector2>) v.kind = FieldKind::Vector2;
  else if constexpr (std::is_same_v<F, Vector3>) v.kind = FieldKind::Vector3;
  else if constexpr (std::is_same_v<F, Vector4>) v.kind = FieldKind::Vector4;
  else if constexpr (std::is_same_v<F, Quaternion>) v.kind = FieldKind::Quaternion;
  else if constexpr (std::is_same_v<F, Color>) v.kind = FieldKind::Color;
  else if constexpr (std::is_same_v<F, Rect>) v.kind = FieldKind::Rect;
  else if constexpr (IsHandle<F>::value) {
    v.kind = FieldKind::Ref;
    v.type = &TypeOf<typename IsHandle<F>::Target>();
  } else if constexpr (IsVector<F>::value) {
    using E = typename IsVector<F>::Element;
    static_assert(!std::is_same_v<E, bool>, "std::vector<bool> cannot be reflected");
    v.kind = FieldKind::List;
    v.element = &ValueTypeOf<E>();
    v.size = [](const void* p) { return static_cast<const F*>(p)->size(); };
    v.resize = [](void* p, size_t n) { static_cast<F*>(p)->resize(n); };
    v.at = [](void* p, size_t i) -> void* { return &(*static_cast<F*>(p))[i]; };
  } else {
    static_assert(
        requires { F::Reflect; }, "field type is not reflectable");
    v.kind = FieldKind::Struct;
    v.type = &TypeOf<F>();
  }
  return v;
}

template <class F>
const ValueType& ValueTypeOf() {
  static const ValueType v = MakeValueType<F>();
  return v;
}

/// Field owners are passed as void*: an object's is its Object* base (see ReflectPointer).
template <class T>
T* Owner(void* p) {
  if constexpr (std::is_base_of_v<Object, T>) return static_cast<T*>(static_cast<Object*>(p));
  else return static_cast<T*>(p);
}

template <class T>
const TypeInfo& BuildType() {
  auto* info = new TypeInfo();  // lives for the whole run, like the class itself
  TypeSlot<T>() = info;
  if constexpr (requires { T::kTypeName; }) info->name = T::kTypeName;
  else if constexpr (requires { T::kStructName; }) info->name = T::kStructName;
  else info->name = typeid(T).name();
  info->isObject = std::is_base_of_v<Object, T>;
  if constexpr (requires { typename T::Super; }) {
    if constexpr (!std::is_same_v<typename T::Super, T>) info->base = &TypeOf<typename T::Super>();
  }
  info->SetChain();
  if constexpr (std::is_base_of_v<Object, T> && !std::is_same_v<T, Object> && !std::is_abstract_v<T> &&
                std::is_default_constructible_v<T>)
    info->create = []() -> Object* { return new T(); };
  if constexpr (requires(Reflector & r) { T::Reflect(r); }) {
    bool own = true;
    if constexpr (requires(Reflector & r) { T::Super::Reflect(r); }) own = (&T::Reflect != &T::Super::Reflect);
    if (own) {
      Reflector r(*info);
      T::Reflect(r);
    }
  }
  if constexpr (requires { T::template StepMaskOf<T>(); }) info->stepMask = T::template StepMaskOf<T>();
  if constexpr (requires(T & t) { t.OnBeforeSerialize(); })
    info->beforeSave = [](void* p) { Owner<T>(p)->OnBeforeSerialize(); };
  if constexpr (requires(T & t) { t.OnAfterDeserialize(); })
    info->afterLoad = [](void* p) { Owner<T>(p)->OnAfterDeserialize(); };
  return *info;
}
}  // namespace reflect_detail

template <class T>
const TypeInfo& TypeOf() {
  const TypeInfo*& slot = reflect_detail::TypeSlot<T>();
  if (!slot) reflect_detail::BuildType<T>();
  return *slot;
}

/// `o` as a T, or null. The reflection record's chain answers: the same as a dynamic_cast for
/// every class that names its base in MR_OBJECT (a test checks all registered ones), and far
/// cheaper where scene loads and teardowns ask it of every component.
template <class T>
T* TypeCast(Object* o) {
  return o && o->Type().IsA(TypeOf<T>()) ? static_cast<T*>(o) : nullptr;
}

/// Whether T declares its own reflection record (MR_OBJECT): a class that only inherits one
/// would be answered as its base.
template <class T>
concept HasOwnRecord = requires {
  &T::Type;
}
&&std::is_same_v<decltype(&T::Type), const TypeInfo& (T::*)() const>;

/// `o` as a T: by the reflection record where T has one of its own, else (interfaces, classes
/// that declare no record) by dynamic_cast. Component lookups use it on every frame.
template <class T>
T* ObjectCast(Object* o) {
  if constexpr (HasOwnRecord<T>) return TypeCast<T>(o);
  else return dynamic_cast<T*>(o);
}

template <class C, class F>
Reflector& Reflector::Field(const char* name, F C::*member, uint32_t flags) {
  FieldInfo f;
  f.name = name;
  f.flags = flags;
  f.type = &reflect_detail::ValueTypeOf<F>();
  if constexpr (std::is_base_of_v<Object, C>)
    f.access = [member](void* p) -> void* { return &(static_cast<C*>(static_cast<Object*>(p))->*member); };
  else f.access = [member](void* p) -> void* { return &(static_cast<C*>(p)->*member); };
  info_.fields.push_back(std::move(f));
  return *this;
}

/// Pointer handed to field accessors for an object: always its Object* base.
inline void* ReflectPointer(Object* o) { return static_cast<void*>(o); }
