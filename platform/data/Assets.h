#pragma once
// The asset registry: templates, sprites, materials and data assets by name and type.
// Content files under content/ are indexed by name at first use and loaded on demand;
// content/resources/ is the resources folder that "load all of a type" reads.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EnginePart.h"
#include "platform/core/Reflect.h"

class Engine;
class SceneObject;

class AssetRegistry : public EnginePart {
 public:
  explicit AssetRegistry(Engine& engine);
  /// The current engine's registry, for files that need nothing else of the engine.
  static AssetRegistry& Current();
  ~AssetRegistry() override;
  unsigned hooks() const override { return 0; }

  /// Registers an asset the registry owns; returns it.
  Object* Add(std::unique_ptr<Object> asset, std::string name);
  template <class T>
  T* Add(std::unique_ptr<T> asset, std::string name) {
    T* raw = asset.get();
    Add(std::unique_ptr<Object>(std::move(asset)), std::move(name));
    return raw;
  }
  /// Registers a template object (owned by the engine as a template).
  void AddTemplate(SceneObject* object);
  /// A loaded asset by name (and type, when given), else one loaded now from content.
  Object* Find(std::string_view name, const TypeInfo* type = nullptr);
  template <class T>
  T* Find(std::string_view name) {
    return static_cast<T*>(Find(name, &TypeOf<T>()));
  }
  /// Every loaded asset of a type (also ones nothing references).
  std::vector<Object*> FindLoaded(const TypeInfo& type) const;
  template <class T>
  std::vector<T*> FindLoaded() const {
    std::vector<T*> out;
    for (Object* o : FindLoaded(TypeOf<T>())) out.push_back(static_cast<T*>(o));
    return out;
  }
  /// Loads every asset of a type from the resources folder (or a sub-folder of it).
  std::vector<Object*> LoadAll(const TypeInfo& type, std::string_view folder = "");
  template <class T>
  std::vector<T*> LoadAll(std::string_view folder = "") {
    std::vector<T*> out;
    for (Object* o : LoadAll(TypeOf<T>(), folder)) out.push_back(static_cast<T*>(o));
    return out;
  }
  /// Loads every file of the content index (templates, assets, resources) in path order and
  /// stops at the first that fails; false then, with that file's error line written.
  bool LoadEveryFile();
  /// True once a content file failed to load (its error line was written); the run cannot go on
  /// as authored.
  bool contentFailed() const { return contentFailed_; }
  /// Forgets the content index (tests that point the content folder elsewhere).
  void Reindex();
  /// Drops a registered asset (it is destroyed if the registry owns it).
  void Remove(Object* asset);

 private:
  struct Entry {
    std::string name;
    HandleBase object;
    std::unique_ptr<Object> owned;
  };
  struct FileRef {
    std::string name;
    std::filesystem::path path;
    bool resources;
    HandleBase loaded;    // what this file produced, so it is never loaded twice
    bool failed = false;  // refused once: not read again, so its error line is written once
  };
  void EnsureIndexed();
  Object* LoadFile(FileRef& file);
  Engine& engine_;
  std::vector<Entry> entries_;
  std::vector<FileRef> files_;
  bool indexed_ = false;
  bool contentFailed_ = false;
};
