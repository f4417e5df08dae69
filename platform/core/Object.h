#pragma once
// Base of everything the engine names and destroys: scene objects, components, assets.
// Every object owns a slot in a global table whose generation changes when the object dies,
// so a Handle to a destroyed object reads as empty (the engine's reference rule).
#include <cstdint>
#include <string>
#include <type_traits>

struct TypeInfo;

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// Name of the object (a component answers with its scene object's name, so only scene
  /// objects and assets keep one: a component is most of the objects and needs no storage).
  virtual const std::string& Name() const = 0;
  virtual void SetName(std::string name) = 0;
  /// Reflection record of the most-derived registered class.
  virtual const TypeInfo& Type() const;
  static const TypeInfo& StaticType();
  static constexpr const char* kTypeName = "Object";
  /// Text form of the type: the dotted full name, or the bare name without a namespace.
  const std::string& TypeName() const;
  /// "name (TypeName)", the engine's text form of an object.
  std::string ToString() const;
  /// Unique for the life of the process; never reused.
  uint64_t InstanceId() const { return instanceId_; }
  uint32_t Slot() const { return slot_; }
  uint32_t Generation() const { return generation_; }

 private:
  uint64_t instanceId_;
  uint32_t slot_;
  uint32_t generation_;
};

namespace object_slots {
// Slots sit in fixed pages, so the table grows a page at a time and never moves or doubles; a
// freed slot keeps the next freed one, so the free slots need no list of their own. Visible
// here so that a handle's lookup, asked many times a frame, is inline.
inline constexpr uint32_t kPageBits = 8;
inline constexpr uint32_t kPageSize = 1u << kPageBits;
struct Entry {
  Object* object = nullptr;
  uint32_t generation = 1;
  uint32_t nextFree = 0;  // while free: the slot freed before it (0: none)
};
// Plain pointers, so that the table is constant-initialised with every standard library (its
// pages live for the whole run).
struct Table {
  Entry** pages = nullptr;
  uint32_t pageCount = 0, pageCapacity = 0;
  uint32_t size = 1;       // slots handed out so far; slot 0 is never used: an empty handle
  uint32_t lastFreed = 0;  // reused first, as a stack (0: none)
  uint64_t nextInstanceId = 1;
  Entry& At(uint32_t slot) const { return pages[slot >> kPageBits][slot & (kPageSize - 1)]; }
};
/// Constant-initialised: no guard on the lookups, and it outlives every object with a dynamic
/// start (the destruction of statics runs in reverse).
extern constinit Table g_table;
}  // namespace object_slots

/// Resolves a slot to its live object, or null when the generation no longer matches.
inline Object* ResolveObject(uint32_t slot, uint32_t generation) {
  const object_slots::Table& t = object_slots::g_table;
  if (slot >= t.size) return nullptr;
  const object_slots::Entry& e = t.At(slot);
  return e.generation == generation ? e.object : nullptr;
}

/// Type-erased handle; the typed Handle<T> adds nothing but casts.
class HandleBase {
 public:
  HandleBase() = default;
  explicit HandleBase(const Object* o) { Reset(o); }
  Object* GetObject() const { return generation_ ? ResolveObject(slot_, generation_) : nullptr; }
  void Reset(const Object* o = nullptr) {
    slot_ = o ? o->Slot() : 0;
    generation_ = o ? o->Generation() : 0;
  }
  explicit operator bool() const { return GetObject() != nullptr; }
  /// Whether this handle names `o`, a live object: the same as GetObject() == o, without the
  /// table lookup.
  bool Refers(const Object* o) const { return o && slot_ == o->Slot() && generation_ == o->Generation(); }

 protected:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

/// A reference that knows when its target was destroyed: once it is, the handle compares
/// equal to an empty handle and converts to false.
template <class T>
class Handle : public HandleBase {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const T* o) : HandleBase(o ? static_cast<const Object*>(o) : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Handle(const Handle<U>& other) : Handle(other.Get()) {}

  T* Get() const {
    Object* o = GetObject();
    // Only ever set from a T (reflection checks the type first), so the cast is exact.
    return static_cast<T*>(o);
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  template <class U>
  bool operator==(const Handle<U>& o) const {
    return static_cast<const Object*>(Get()) == static_cast<const Object*>(o.Get());
  }
  bool operator==(const T* o) const { return Get() == o; }
};

/// Runtime check of `obj` against a registered type (by the reflection record).
bool IsA(const Object* obj, const TypeInfo& type);
