#pragma once
// A data asset: a reflected object kept in the asset registry rather than in a scene.
#include "platform/core/Reflect.h"

#include <string>

class DataAsset : public Object {
  MR_OBJECT(DataAsset, Object)
 public:
  const std::string& Name() const override { return name_; }
  void SetName(std::string name) override { name_ = std::move(name); }

 private:
  std::string name_;
};
