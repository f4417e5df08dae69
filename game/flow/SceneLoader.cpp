#include "game/flow/SceneLoader.h"

#include "platform/core/Engine.h"
#include "platform/data/EngineScenes.h"

void SceneLoader::OnCreate() { engine().MarkSurvivesLoad(&sceneObject()); }

void SceneLoader::OnStart() { engine().Get<EngineScenes>().LoadScene(kGameSceneIndex); }
