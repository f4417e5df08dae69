#pragma once
// A data asset: a reflected object kept in the asset registry rather than in a scene.
#include "platform/core/Reflect.h"

class DataAsset : public Object {
  MR_OBJECT(DataAsset, Object)
};
