/*
 * Marks its object as surviving at creation, before OnStart requests the load.
 */
#include "game/flow/SceneLoader.h"

void SceneLoader::OnCreate() { engine().MarkSurvivesLoad(&sceneObject()); }

void SceneLoader::OnStart() { engine().LoadScene(kGameSceneIndex); }
