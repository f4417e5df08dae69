#pragma once
// The asset singleton, apart from the scene singletons so that they do not need the asset
// registry.
#include <vector>

#include "platform/core/DataAsset.h"
#include "platform/core/Log.h"
#include "platform/data/Assets.h"

/// An asset singleton: one data asset of type T, found among the loaded assets or in the
/// resources folder.
template <class T>
class SingletonAsset : public DataAsset {
  MR_OBJECT_NAMED(SingletonAsset, DataAsset, "SingletonAsset")
 public:
  static T* Instance() {
    if (T* t = s_Instance.Get()) return t;
    AssetRegistry& assets = AssetRegistry::Current();
    std::vector<T*> found = assets.FindLoaded<T>();
    if (found.empty()) found = assets.LoadAll<T>("");
    if (!found.empty()) {
      if (found.front()) s_Instance = found.front();
      if (found.size() > 1)
        Log::Error("[SingletonAsset] You have more than 1 object of type - " + TypeOf<T>().name + ". Choosing first.");
    } else {
      Log::Error("[SingletonAsset] Something is wrong. Can't find the object - " + TypeOf<T>().name +
                 ". Make sure it's on the Resources folder.");
    }
    return s_Instance.Get();
  }

 private:
  static inline Handle<T> s_Instance;
};
