/*
 * Marks its object to outlive scene loads before OnStart replaces the scene around it.
 */
#include "game/flow/SceneLoader.h"

#include "platform/core/SceneLookup.h"
#include "platform/data/EngineScenes.h"

void SceneLoader::OnCreate() { SceneLookup::MarkSurvivesLoad(engine(), &sceneObject()); }

void SceneLoader::OnStart() { Scenes(engine()).LoadScene(kGameSceneIndex); }
