#pragma once
// The race fixture with its interface: RaceScreens.json is the plain race scene (its player's
// racer with a stick man and models of Fire (two forms), Earth, Water, Ice, Poison and Void)
// plus a 540 x 960 canvas, an event system and one screen object for Idle, Playing,
// GameComplete and GameOver (Paused has none). The in-game screen holds the level text, the
// slider holder and the switch area: the monster switch panel (a row of up to three buttons)
// above its second row. Buttons show "ButtonDefault" until pressed, then "ButtonClicked" or
// "ButtonUnClicked"; Fire's two unlock rows carry the pictures "FormFire1" and "FormFire2".
#include <string>
#include <vector>

#include "game/race/MonsterSwitch.h"
#include "game/race/PlayerBehavior.h"
#include "game/ui/InGameScreen.h"
#include "game/ui/ScreenManager.h"
#include "platform/data/Assets.h"
#include "platform/ui/Sprite.h"
#include "tests/game/support/RaceScene.h"

struct RaceScreens : RaceScene {
  static constexpr float kFrame = 1.0f / 60;
  static constexpr const char* kScreenNames[] = {"IdleScreen", "InGameScreen", "WinScreen", "LoseScreen"};

  ScreenManager* screens = nullptr;
  MonsterSwitch* panel = nullptr;
  Transform* secondRow = nullptr;
  Transform* sliderHolder = nullptr;
  PlayerBehavior* player = nullptr;

  /// Loads the scene for the level without running a frame; false when something is missing.
  bool LoadScreens(int32_t levelIndex, uint64_t seed = 1) {
    if (!Load(levelIndex, seed, "RaceScreens.json")) return false;
    screens = engine.FindFirstObjectOfType<ScreenManager>();
    panel = engine.FindFirstObjectOfType<MonsterSwitch>();
    SceneObject* row = engine.FindObject("SecondRow");
    SceneObject* holder = engine.FindObject("SliderHolder");
    secondRow = row ? &row->transform() : nullptr;
    sliderHolder = holder ? &holder->transform() : nullptr;
    player = level ? level->Player.Get() : nullptr;
    return screens && panel && secondRow && sliderHolder && player;
  }
  void Frame() { engine.RunFrame(kFrame); }

  /// The screen objects that are active now, in authored order.
  std::vector<std::string> ActiveScreens() const {
    std::vector<std::string> out;
    for (const char* name : kScreenNames)
      if (engine.FindObject(name)) out.emplace_back(name);
    return out;
  }
  /// The children of a transform not yet marked for destruction.
  static std::vector<SceneObject*> LiveChildren(const Transform& parent) {
    std::vector<SceneObject*> out;
    for (Transform* child : parent.children())
      if (!child->sceneObject().IsDestroyRequested()) out.push_back(&child->sceneObject());
    return out;
  }
  Sprite* SpriteAsset(const std::string& name) {
    return dynamic_cast<Sprite*>(engine.Get<AssetRegistry>().Find(name, &TypeOf<Sprite>()));
  }
};
