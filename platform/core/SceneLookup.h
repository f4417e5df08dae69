#pragma once
// The few engine calls that the managers' single-instance bases make, behind plain functions so
// that the header every manager includes does not compile the whole engine header.
#include <string>

class Component;
class SceneObject;
struct TypeInfo;

namespace SceneLookup {
/// The first component of the reflected type (or one derived from it) on an active object of
/// the current engine's scene, in creation order; null when there is none.
Component* FindFirst(const TypeInfo& type);
/// A new active root object in the current engine's scene.
SceneObject* CreateObject(std::string name);
/// Destroys the object at the end of the frame (Engine::Destroy).
void Destroy(SceneObject& object);
/// Keeps the object, a root, through scene loads (Engine::MarkSurvivesLoad).
void MarkSurvivesLoad(SceneObject& object);
}  // namespace SceneLookup
