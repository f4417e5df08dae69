#include "platform/core/Object.h"

#include <vector>

#include "platform/core/Reflect.h"

namespace {
struct SlotEntry {
  Object* object = nullptr;
  uint32_t generation = 1;
};
struct SlotTable {
  std::vector<SlotEntry> entries{SlotEntry{}};  // slot 0 is never used: an empty handle
  std::vector<uint32_t> free;
  uint64_t nextInstanceId = 1;
};
SlotTable& Table() {
  static SlotTable table;
  return table;
}
}  // namespace

Object::Object() {
  SlotTable& t = Table();
  instanceId_ = t.nextInstanceId++;
  if (!t.free.empty()) {
    slot_ = t.free.back();
    t.free.pop_back();
  } else {
    slot_ = uint32_t(t.entries.size());
    t.entries.push_back({});
  }
  t.entries[slot_].object = this;
  generation_ = t.entries[slot_].generation;
}

Object::~Object() {
  SlotTable& t = Table();
  SlotEntry& e = t.entries[slot_];
  e.object = nullptr;
  if (++e.generation == 0) e.generation = 1;  // 0 marks an empty handle
  t.free.push_back(slot_);
}

Object* ResolveObject(uint32_t slot, uint32_t generation) {
  SlotTable& t = Table();
  if (slot >= t.entries.size()) return nullptr;
  const SlotEntry& e = t.entries[slot];
  return e.generation == generation ? e.object : nullptr;
}

const TypeInfo& Object::StaticType() { return TypeOf<Object>(); }
const TypeInfo& Object::Type() const { return StaticType(); }
const std::string& Object::TypeName() const { return Type().name; }
std::string Object::ToString() const { return Name() + " (" + TypeName() + ")"; }

bool IsA(const Object* obj, const TypeInfo& type) { return obj && obj->Type().IsA(type); }
