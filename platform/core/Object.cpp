/*
 * Claims a slot in the global table when an object is built and gives it back when it dies. The
 * constructor takes the last freed slot, or extends the table, and copies the slot's current
 * generation. The destructor raises that generation, so handles holding the old number stop
 * resolving even after the slot is reused.
 */
#include "platform/core/Object.h"

#include <algorithm>

#include "platform/core/Reflect.h"

constinit object_slots::Table object_slots::g_table;

namespace {
object_slots::Table& Table() { return object_slots::g_table; }
using object_slots::Entry;
using object_slots::kPageBits;
using object_slots::kPageSize;
}  // namespace

Object::Object() {
  object_slots::Table& t = Table();
  instanceId_ = t.nextInstanceId++;
  if (t.lastFreed != 0) {
    slot_ = t.lastFreed;
    t.lastFreed = t.At(slot_).nextFree;
  } else {
    slot_ = t.size++;
    // The first object takes slot 1, and 1 >> 8 = 0 >= 0 allocates page 0; slot 256 is the first
    // to need page 1.
    if ((slot_ >> kPageBits) >= t.pageCount) {
      if (t.pageCount == t.pageCapacity) {  // the list of pages grows; the pages never move
        const uint32_t capacity = t.pageCapacity ? 2 * t.pageCapacity : 16;
        Entry** pages = new Entry*[capacity];
        std::copy(t.pages, t.pages + t.pageCount, pages);
        delete[] t.pages;
        t.pages = pages;
        t.pageCapacity = capacity;
      }
      t.pages[t.pageCount++] = new Entry[kPageSize];
    }
  }
  Entry& e = t.At(slot_);
  e.object = this;
  generation_ = e.generation;
}

Object::~Object() {
  object_slots::Table& t = Table();
  Entry& e = t.At(slot_);
  e.object = nullptr;
  if (++e.generation == 0) e.generation = 1;  // 0 marks an empty handle
  // Freeing slot 5 and then 9 links 9 to 5, so the next object gets 9.
  e.nextFree = t.lastFreed;
  t.lastFreed = slot_;
}

const TypeInfo& Object::StaticType() { return TypeOf<Object>(); }
const TypeInfo& Object::Type() const { return StaticType(); }
const std::string& Object::TypeName() const { return Type().name; }
std::string Object::ToString() const { return Name() + " (" + TypeName() + ")"; }

bool IsA(const Object* obj, const TypeInfo& type) { return obj && obj->Type().IsA(type); }
