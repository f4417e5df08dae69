/*
 * Answers questions about types at run time from one process-wide map of names to records.
 * Inheritance and field queries follow the base pointers and need no registration, while lookup by
 * name and listing of derived types see only registered records. The map holds plain pointers, so
 * a registered record must outlive its use.
 */
#include "platform/core/Reflect.h"

#include <map>

namespace {
std::map<std::string, const TypeInfo*, std::less<>>& Registry() {
  static std::map<std::string, const TypeInfo*, std::less<>> registry;
  return registry;
}
}  // namespace

const char* EnumInfo::NameOf(int32_t value) const {
  for (const auto& e : entries)
    if (e.value == value) return e.name;
  return nullptr;
}

bool EnumInfo::ValueOf(std::string_view n, int32_t& out) const {
  for (const auto& e : entries)
    if (n == e.name) {
      out = e.value;
      return true;
    }
  return false;
}

bool TypeInfo::IsAWalk(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

// The deepest chain that fits has depth 15; a class below it keeps kNoDepth, as do its
// descendants, and IsA then walks the bases.
void TypeInfo::SetChain() {
  depth = kNoDepth;
  if (!base) {
    depth = 0;
  } else if (base->depth != kNoDepth && base->depth + 1 < kChainSize) {
    for (uint8_t i = 0; i <= base->depth; ++i) chain[i] = base->chain[i];
    depth = uint8_t(base->depth + 1);
  }
  if (depth != kNoDepth) chain[depth] = this;
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& fn) const {
  if (base) base->ForEachField(fn);
  for (const auto& f : fields) fn(f);
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  // Starts at the most derived class, so its field hides a base field of the same name.
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& f : t->fields)
      if (f.name == fieldName) return &f;
  return nullptr;
}

void TypeInfo::Register(const TypeInfo& info) { Registry()[info.name] = &info; }

const TypeInfo* TypeInfo::Find(std::string_view typeName) {
  auto& reg = Registry();
  if (auto it = reg.find(typeName); it != reg.end()) return it->second;
  // With no exact match, "Door" finds "House.Door"; if several names end so, the first in map
  // order wins.
  for (const auto& [name, info] : reg) {
    auto dot = name.rfind('.');
    if (dot != std::string::npos && std::string_view(name).substr(dot + 1) == typeName) return info;
  }
  return nullptr;
}

std::vector<const TypeInfo*> TypeInfo::AllDerivedFrom(const TypeInfo& base) {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : Registry())
    if (info->IsA(base)) out.push_back(info);
  return out;
}
