#pragma once
// Copying reflected values and objects field by field (template copies, authored-field copies).
#include <functional>

#include "platform/core/Reflect.h"

void CopyValue(const ValueType& type, void* dst, const void* src, const std::function<Object*(Object*)>& remap);
/// Runs the source's before-save step first, so a copy sees what a save would write.
void CopyFields(const TypeInfo& type, void* dst, const void* src, const std::function<Object*(Object*)>& remap);
/// Copies every reflected field of `src` into `dst` (same type), remapping references through
/// `remap` (from original to copy); references not in the map are kept.
void CopyReflectedFields(const Object& src, Object& dst, const std::function<Object*(Object*)>& remap = nullptr);
