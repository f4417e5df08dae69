#include "platform/core/SceneLookup.h"

#include "platform/core/Engine.h"

namespace SceneLookup {
Component* FindFirst(const TypeInfo& type) { return Engine::Current().FindFirstComponent(type); }
SceneObject* CreateObject(std::string name) { return Engine::Current().CreateObject(std::move(name)); }
void Destroy(SceneObject& object) { object.engine().Destroy(&object); }
void MarkSurvivesLoad(SceneObject& object) { object.engine().MarkSurvivesLoad(&object); }
}  // namespace SceneLookup
