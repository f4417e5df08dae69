// The JSON form of objects and the scene-file form of a hierarchy.
#include <cmath>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneFile.h"
#include "platform/data/ValueIO.h"

using nlohmann::json;

namespace {
// Live objects by runtime id: the scene's hierarchies and the registered assets (templates
// with theirs). Linear, which is fine for the JSON form of a few objects.
Object* FindLiveInstance(Engine& engine, int64_t id) {
  // Scene roots and registered templates share one stack, so the walk below covers both; a
  // registered asset that is not a scene object has no tree and is compared on the spot.
  std::vector<const SceneObject*> stack;
  for (SceneObject* o : engine.RootObjects()) stack.push_back(o);
  for (Object* a : engine.Get<AssetRegistry>().FindLoaded(TypeOf<Object>())) {
    if (auto* so = dynamic_cast<SceneObject*>(a)) stack.push_back(so);
    else if (int64_t(a->InstanceId()) == id) return a;
  }
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    if (int64_t(o->InstanceId()) == id) return const_cast<SceneObject*>(o);
    for (const auto& comp : o->Components())
      if (int64_t(comp->InstanceId()) == id) return comp.get();
    for (Transform* child : o->transform().children()) stack.push_back(&child->sceneObject());
  }
  return nullptr;
}
}  // namespace

// dump() throws on text that is not UTF-8 and writes NaN or infinity as null; ToJsonChecked
// reports both instead.
std::string JsonForm::ToJson(const Object& object) {
  WriteContext ctx;
  return WriteFields(object.Type(), ReflectPointer(const_cast<Object*>(&object)), ctx).dump();
}

// `out` is assigned only after both checks pass, so a failed call leaves it as it was.
bool JsonForm::ToJsonChecked(const Object& object, std::string& out, std::string& error) {
  WriteContext ctx;
  json doc = WriteFields(object.Type(), ReflectPointer(const_cast<Object*>(&object)), ctx);
  // Walked with a stack: the shape follows the types, but nothing here needs recursion.
  std::vector<std::pair<const json*, std::string>> stack{{&doc, ""}};
  // Each entry pairs a node with its path from the root: in {"a":[1,NaN]} the bad number is
  // reported as /a/1.
  while (!stack.empty()) {
    auto [node, place] = stack.back();
    stack.pop_back();
    if (node->is_number_float() && !std::isfinite(node->get<double>())) {
      error = "field " + place + " is not a finite number";
      return false;
    }
    if (node->is_object())
      for (auto it = node->begin(); it != node->end(); ++it) stack.emplace_back(&*it, place + "/" + it.key());
    else if (node->is_array())
      for (size_t i = 0; i < node->size(); ++i) stack.emplace_back(&(*node)[i], place + "/" + std::to_string(i));
  }
  try {
    out = doc.dump();
  } catch (const json::exception& e) {  // type_error.316: a text that is not UTF-8
    error = e.what();
    return false;
  }
  return true;
}

// ReadFields runs twice: with a null target it only checks, then it writes into the object. A
// field refused by the check therefore leaves the object unchanged, as does text that parses to
// something other than a JSON object.
bool JsonForm::FromJsonOverwrite(std::string_view text, Object& object, const std::string& source) {
  json doc;
  std::string parseError;
  if (!ParseJson(text, source, doc, parseError) || !doc.is_object()) {
    Log::Error(source + ": malformed JSON for " + object.TypeName());
    return false;
  }
  ReadContext ctx;
  ctx.file = source;
  // Find may load the named asset from content, so even the checking pass can bring new assets
  // into the registry.
  ctx.resolveAsset = [](const std::string& name, const TypeInfo& wanted) {
    return Engine::Current().Get<AssetRegistry>().Find(name, &wanted);
  };
  ctx.resolveInstance = [](int64_t id) { return FindLiveInstance(Engine::Current(), id); };
  if (!ReadFields(object.Type(), doc, nullptr, ctx)) {
    Log::Error(ctx.error);
    return false;
  }
  ReadFields(object.Type(), doc, ReflectPointer(&object), ctx);
  if (object.Type().afterLoad) object.Type().afterLoad(ReflectPointer(&object));
  return true;
}

namespace {
// ids.at throws for an object without a number, so NumberTree must have run on this same tree
// first.
json WriteTree(const SceneObject& o, std::unordered_map<const Object*, int64_t>& ids, WriteContext& ctx) {
  json node;
  node["id"] = ids.at(&o);
  node["name"] = o.Name();
  node["tag"] = o.Tag();
  node["layer"] = o.Layer();
  node["active"] = o.activeSelf();
  const Transform& t = o.transform();
  node["position"] = {t.localPosition().x, t.localPosition().y, t.localPosition().z};
  Quaternion q = t.localRotation();
  node["rotation"] = {{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}};
  node["scale"] = {t.localScale().x, t.localScale().y, t.localScale().z};
  json comps = json::array();
  for (const auto& c : o.Components()) {
    // The transform is already written as position, rotation and scale on the node, so it gets no
    // entry here.
    if (c.get() == &t) continue;
    json cj;
    cj["id"] = ids.at(c.get());
    cj["type"] = c->TypeName();
    if (auto* b = dynamic_cast<const Behaviour*>(c.get())) cj["enabled"] = b->enabled();
    cj["fields"] = WriteFields(c->Type(), ReflectPointer(c.get()), ctx);
    comps.push_back(cj);
  }
  node["components"] = comps;
  json kids = json::array();
  for (Transform* child : t.children()) kids.push_back(WriteTree(child->sceneObject(), ids, ctx));
  node["children"] = kids;
  return node;
}

// Numbers come from the map's size before the insertion, and the transform shares its object's
// number but still takes a map entry. Ids are thus unique with gaps: a root gets 1, its first
// other component 3, the next 4, and a child after them 5.
void NumberTree(const SceneObject& o, std::unordered_map<const Object*, int64_t>& ids) {
  ids[&o] = int64_t(ids.size()) + 1;
  ids[&o.transform()] = ids[&o];
  for (const auto& c : o.Components())
    if (c.get() != &o.transform()) ids[c.get()] = int64_t(ids.size()) + 1;
  for (Transform* child : o.transform().children()) NumberTree(child->sceneObject(), ids);
}
}  // namespace

std::string SceneFile::WriteObject(const SceneObject& object) {
  std::unordered_map<const Object*, int64_t> ids;
  // The whole tree is numbered before writing, so a field can refer to an object that comes later
  // in the file.
  NumberTree(object, ids);
  WriteContext ctx;
  // A reference to a transform carries its object's number, from which the loader finds the
  // component of the wanted type. Outside the tree only templates and plain assets can be named;
  // other scene objects and any component, even a template's, become null with a warning.
  ctx.writeRef = [&ids](Object* target) -> json {
    if (!target) return nullptr;
    if (auto it = ids.find(target); it != ids.end()) return json{{"ref", it->second}};
    if (auto* so = dynamic_cast<SceneObject*>(target); so && so->IsTemplate()) return json{{"asset", so->Name()}};
    if (!dynamic_cast<SceneObject*>(target) && !dynamic_cast<Component*>(target))
      return json{{"asset", target->Name()}};
    Log::Warning("Reference to " + target->Name() + " outside the written hierarchy is written as none");
    return nullptr;
  };
  json doc;
  doc["name"] = object.Name();
  doc["objects"] = json::array({WriteTree(object, ids, ctx)});
  return doc.dump(2);
}
