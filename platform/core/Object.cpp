#include "platform/core/Object.h"

#include <memory>
#include <vector>

#include "platform/core/Reflect.h"

namespace {
// Slots sit in fixed pages, so the table grows a page at a time and never moves or doubles; a
// freed slot keeps the next freed one, so the free slots need no list of their own.
constexpr uint32_t kPageBits = 8;
constexpr uint32_t kPageSize = 1u << kPageBits;
struct SlotEntry {
  Object* object = nullptr;
  uint32_t generation = 1;
  uint32_t nextFree = 0;  // while free: the slot freed before it (0: none)
};
struct SlotTable {
  std::vector<std::unique_ptr<SlotEntry[]>> pages;
  uint32_t size = 1;       // slots handed out so far; slot 0 is never used: an empty handle
  uint32_t lastFreed = 0;  // reused first, as a stack (0: none)
  uint64_t nextInstanceId = 1;
  SlotEntry& At(uint32_t slot) { return pages[slot >> kPageBits][slot & (kPageSize - 1)]; }
};
// Constant-initialised: no guard on the handle lookups of every frame, and it outlives every
// object with a dynamic start (the destruction of statics runs in reverse).
constinit SlotTable g_table;
SlotTable& Table() { return g_table; }
}  // namespace

Object::Object() {
  SlotTable& t = Table();
  instanceId_ = t.nextInstanceId++;
  if (t.lastFreed != 0) {
    slot_ = t.lastFreed;
    t.lastFreed = t.At(slot_).nextFree;
  } else {
    slot_ = t.size++;
    if ((slot_ >> kPageBits) >= t.pages.size()) t.pages.push_back(std::make_unique<SlotEntry[]>(kPageSize));
  }
  SlotEntry& e = t.At(slot_);
  e.object = this;
  generation_ = e.generation;
}

Object::~Object() {
  SlotTable& t = Table();
  SlotEntry& e = t.At(slot_);
  e.object = nullptr;
  if (++e.generation == 0) e.generation = 1;  // 0 marks an empty handle
  e.nextFree = t.lastFreed;
  t.lastFreed = slot_;
}

Object* ResolveObject(uint32_t slot, uint32_t generation) {
  SlotTable& t = Table();
  if (slot >= t.size) return nullptr;
  const SlotEntry& e = t.At(slot);
  return e.generation == generation ? e.object : nullptr;
}

const TypeInfo& Object::StaticType() { return TypeOf<Object>(); }
const TypeInfo& Object::Type() const { return StaticType(); }
const std::string& Object::TypeName() const { return Type().name; }
std::string Object::ToString() const { return Name() + " (" + TypeName() + ")"; }

bool IsA(const Object* obj, const TypeInfo& type) { return obj && obj->Type().IsA(type); }
