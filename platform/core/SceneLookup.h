#pragma once
// The scene calls that most behaviours and the managers' single-instance bases make, behind
// plain functions, so that their files do not compile the whole engine header. Each is the
// Engine member of the same name.
#include <cstdint>
#include <string>
#include <string_view>

class Component;
class Engine;
class Object;
class SceneObject;
class Transform;
struct TypeInfo;

namespace SceneLookup {
/// The engine the facades talk to (Engine::Current()).
Engine& CurrentEngine();
/// The first component of the reflected type (or one derived from it) on an active object of
/// the current engine's scene, in creation order; null when there is none.
Component* FindFirst(const TypeInfo& type);
/// A new active root object in the current engine's scene.
SceneObject* CreateObject(std::string name);
/// Destroys the object at the end of the frame, in its own engine.
void Destroy(SceneObject& object);
/// Keeps the object, a root, through scene loads, in its own engine.
void MarkSurvivesLoad(SceneObject& object);

/// A copy of the template in the current engine's scene.
SceneObject* Instantiate(const SceneObject& original);

SceneObject* CreateObject(Engine& engine, std::string name, Transform* parent = nullptr);
SceneObject* FindObject(Engine& engine, std::string_view name);
SceneObject* Instantiate(Engine& engine, const SceneObject& original, Transform* parent = nullptr);
void Destroy(Engine& engine, Object* object);
void DestroyImmediate(Engine& engine, Object* object);
void MarkSurvivesLoad(Engine& engine, SceneObject* object);
/// Engine::sceneVersion: moves whenever an object or component comes or goes, or a parent,
/// an active state or hide flags change.
uint64_t SceneVersion(const Engine& engine);
}  // namespace SceneLookup
