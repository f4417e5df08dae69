/*
 * Forwards scene calls to an engine and keeps no state of its own. Calls without an engine
 * argument look up the current engine each time, except Destroy and MarkSurvivesLoad, which ask
 * the object for its engine. The remaining overloads use the engine they are given, so they don't
 * depend on which one is current.
 */
#include "platform/core/SceneLookup.h"

#include "platform/core/Engine.h"

namespace SceneLookup {
Engine& CurrentEngine() { return Engine::Current(); }
Component* FindFirst(const TypeInfo& type) { return Engine::Current().FindFirstComponent(type); }
SceneObject* CreateObject(std::string name) { return Engine::Current().CreateObject(std::move(name)); }
// Taking the engine from the object keeps this right when another engine is current.
void Destroy(SceneObject& object) { object.engine().Destroy(&object); }
void MarkSurvivesLoad(SceneObject& object) { object.engine().MarkSurvivesLoad(&object); }

SceneObject* Instantiate(const SceneObject& original) { return Engine::Current().Instantiate(original); }

SceneObject* FindObject(Engine& engine, std::string_view name) { return engine.FindObject(name); }
SceneObject* CreateObject(Engine& engine, std::string name, Transform* parent) {
  return engine.CreateObject(std::move(name), parent);
}
SceneObject* Instantiate(Engine& engine, const SceneObject& original, Transform* parent) {
  return engine.Instantiate(original, parent);
}
void Destroy(Engine& engine, Object* object) { engine.Destroy(object); }
void DestroyImmediate(Engine& engine, Object* object) { engine.DestroyImmediate(object); }
void MarkSurvivesLoad(Engine& engine, SceneObject* object) { engine.MarkSurvivesLoad(object); }
uint64_t SceneVersion(const Engine& engine) { return engine.sceneVersion(); }
}  // namespace SceneLookup
