#include "platform/data/Assets.h"

#include <algorithm>

#include "platform/data/DataFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/SceneFile.h"

namespace fs = std::filesystem;

AssetRegistry& AssetRegistry::Current() { return Engine::Current().Get<AssetRegistry>(); }

AssetRegistry::AssetRegistry(Engine& engine) : engine_(engine) {}
AssetRegistry::~AssetRegistry() = default;

Object* AssetRegistry::Add(std::unique_ptr<Object> asset, std::string name) {
  Object* raw = asset.get();
  if (!raw) return nullptr;
  raw->SetName(name);
  entries_.push_back({std::move(name), HandleBase(raw), std::move(asset)});
  return raw;
}

void AssetRegistry::AddTemplate(SceneObject* object) {
  // The null owner means that removing this entry leaves the template itself alive.
  if (object) entries_.push_back({object->Name(), HandleBase(object), nullptr});
}

void AssetRegistry::Remove(Object* asset) {
  std::erase_if(entries_, [asset](const Entry& e) { return e.object.GetObject() == asset; });
}

namespace {
// A template named where a component is wanted stands for its root's component of that type,
// as an object id does inside a scene file.
Object* AsWanted(Object* o, const TypeInfo* type) {
  // Without a type, or when the object itself fits, it is returned as it is; otherwise only
  // component types are searched, and the first match wins.
  if (!o || !type || o->Type().IsA(*type)) return o;
  if (auto* so = dynamic_cast<SceneObject*>(o); so && type->IsA(TypeOf<Component>()))
    for (const auto& c : so->Components())
      if (c->Type().IsA(*type)) return c.get();
  return nullptr;
}
}  // namespace

Object* AssetRegistry::Find(std::string_view name, const TypeInfo* type) {
  for (const auto& e : entries_) {
    if (e.name != name) continue;
    if (Object* found = AsWanted(e.object.GetObject(), type)) return found;
  }
  EnsureIndexed();
  for (auto& f : files_)
    if (f.name == name)
      if (Object* found = AsWanted(LoadFile(f), type)) return found;
  return nullptr;
}

std::vector<Object*> AssetRegistry::FindLoaded(const TypeInfo& type) const {
  std::vector<Object*> out;
  for (const auto& e : entries_)
    if (Object* o = e.object.GetObject(); o && o->Type().IsA(type)) out.push_back(o);
  return out;
}

std::vector<Object*> AssetRegistry::LoadAll(const TypeInfo& type, std::string_view folder) {
  EnsureIndexed();
  fs::path root = ContentFolder::Path() / "resources" / std::string(folder);
  std::vector<Object*> out;
  for (auto& f : files_) {
    if (!f.resources) continue;
    auto rel = f.path.lexically_relative(root);
    // For folder "ui", resources/ui/a.json gives "a.json" and is kept, while resources/fx/a.json
    // gives "../fx/a.json" and is skipped.
    if (rel.empty() || *rel.begin() == "..") continue;
    Object* o = LoadFile(f);
    // The type is tested after loading, so files of other types in the folder are loaded too.
    // Unlike in Find, a template does not stand for its components.
    if (o && o->Type().IsA(type)) out.push_back(o);
  }
  return out;
}

bool AssetRegistry::LoadEveryFile() {
  EnsureIndexed();
  for (size_t i = 0; i < files_.size() && !contentFailed_; ++i) LoadFile(files_[i]);
  return !contentFailed_;
}

void AssetRegistry::Reindex() {
  // Registered entries and the failure flag survive; only the file list is rebuilt at the next
  // lookup.
  indexed_ = false;
  files_.clear();
}

void AssetRegistry::EnsureIndexed() {
  if (indexed_) return;
  indexed_ = true;
  fs::path content = ContentFolder::Path();
  std::error_code ec;
  for (const char* folder : {"templates", "assets", "resources"}) {
    fs::path dir = content / folder;
    if (!fs::is_directory(dir, ec)) continue;
    // The error-code forms throughout: a folder that cannot be read ends the walk, not the game.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      std::error_code kind;
      if (!it->is_regular_file(kind) || it->path().extension() != ".json") continue;
      files_.push_back({it->path().stem().string(), it->path(), std::string(folder) == "resources", {}});
    }
  }
  std::sort(files_.begin(), files_.end(), [](const FileRef& a, const FileRef& b) { return a.path < b.path; });
}

Object* AssetRegistry::LoadFile(FileRef& file) {
  // A file whose asset is still alive answers with it: loading again would make a second copy
  // (and the asset's own name may differ from the file name it is indexed by).
  if (Object* o = file.loaded.GetObject()) return o;
  if (file.failed) return nullptr;
  Object* o = SceneFile::LoadAssetFile(engine_, file.path);
  if (!o) {
    file.failed = contentFailed_ = true;
    return nullptr;
  }
  file.loaded.Reset(o);
  // Adding an object that is already listed would make FindLoaded return it twice.
  for (const auto& e : entries_)
    if (e.object.GetObject() == o) return o;  // templates register themselves
  if (dynamic_cast<SceneObject*>(o)) AddTemplate(static_cast<SceneObject*>(o));
  return o;
}
