// A tap on Next or Retry, as SDL mouse events through the window: it starts the race of the
// reloaded scene and does nothing more there, although that scene has a button (a monster's
// or Play) under the very point tapped.
#include <SDL.h>

#include "game/ui/ButtonActions.h"
#include "platform/audio/Audio.h"
#include "platform/data/EngineScenes.h"
#include "platform/ui/EventSystem.h"
#include "tests/e2e_window/WindowSession.h"

namespace {

struct GoOnCase {
  const char* name;
  bool win;          // Next after a win, else Retry after a loss
  int heldFrames;    // frames between the press and the release; 0: both in one frame
  bool moveBetween;  // the pointer wanders a little while held
};

/// What the reloaded scene shows once its race runs.
struct After {
  int32_t level;
  GameStates state;
  MonsterType monster;
  std::string model;
  int effects;
};

}  // namespace

class GoOnTap : public WindowSession, public ::testing::WithParamInterface<GoOnCase> {
 protected:
  static constexpr int kLevel = 3;  // four monster buttons
  static constexpr int kFrames = 40;

  /// The level ended as asked, its screen shown and settled; the button that goes on.
  SceneObject* EndLevel(bool win) {
    GameManager::SetLevelIndex(kLevel);
    Random::InitState(7);
    if (!engine.Get<EngineScenes>().LoadSceneNow(1) || !RunUntil([&] { return Manager() != nullptr; }, 30))
      return nullptr;
    Frames(5);
    Manager()->StartLevel();
    Frames(5);
    if (win) Manager()->LevelCompleted();
    else Manager()->LevelFailed();
    Frames(60);  // the screen's entrance is over
    return engine.FindObject(win ? "Next" : "Retry");
  }

  After Settle() {
    EXPECT_TRUE(RunUntil([&] { return Manager() && Manager()->GameState() == GameStates::Playing; }, 30));
    Frames(kFrames);
    PlayerBehavior* player = Player();
    EXPECT_NE(player, nullptr);
    if (!player) return {};
    const SceneObject* model = player->ActivatedMonster.Get();
    return {GameManager::LevelIndex(), Manager()->GameState(), player->MonsterType, model ? model->Name() : "",
            Audio::EffectsRequested()};
  }
};

TEST_P(GoOnTap, StartsTheRaceAndNothingElse) {
  const GoOnCase c = GetParam();
  // The same end of a level gone on from by code, with no pointer at all: what the tap must give.
  StartGame();
  SceneObject* button = EndLevel(c.win);
  ASSERT_NE(button, nullptr);
  const Vector2 at = button->GetComponent<RectTransform>()->GetWorldRect().Center();
  const int before = Audio::EffectsRequested();
  StartRaceOnLoad::Request();
  engine.Get<EngineScenes>().LoadScene(1);
  const After quiet = Settle();
  const int quietEffects = quiet.effects - before;
  // The tap would land on a button of the reloaded scene.
  const EventSystem* events = engine.FindFirstObjectOfType<EventSystem>();
  ASSERT_NE(events, nullptr);
  bool buttonThere = false;
  for (Graphic* g : events->RaycastAll(at))
    for (Transform* t = &g->transform(); t && !buttonThere; t = t->parent())
      buttonThere = t->sceneObject().GetComponent<Button>() != nullptr;
  ASSERT_TRUE(buttonThere) << "nothing to press under the tap in the reloaded scene";

  // Again, tapped.
  button = EndLevel(c.win);
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(button->GetComponent<RectTransform>()->GetWorldRect().Center(), at);
  const int start = Audio::EffectsRequested();
  PushSdlMouse(SDL_MOUSEBUTTONDOWN, at);
  for (int i = 0; i < c.heldFrames; ++i) {
    if (c.moveBetween) PushSdlMouse(SDL_MOUSEMOTION, at + Vector2{float(i % 3) - 1, 1});
    ASSERT_TRUE(window.PumpEvents(engine));
    Frame();
  }
  PushSdlMouse(SDL_MOUSEBUTTONUP, at);
  ASSERT_TRUE(window.PumpEvents(engine));
  Frame();
  const After tapped = Settle();

  EXPECT_EQ(tapped.level, quiet.level);
  EXPECT_EQ(tapped.level, c.win ? kLevel + 1 : kLevel);
  EXPECT_EQ(tapped.state, GameStates::Playing);
  EXPECT_EQ(tapped.monster, quiet.monster) << "the tap switched the racer";
  EXPECT_EQ(tapped.model, quiet.model);
  // The button's own sound, and nothing more pressed.
  EXPECT_EQ(tapped.effects - start, quietEffects + 1);
}

INSTANTIATE_TEST_SUITE_P(Taps, GoOnTap,
                         ::testing::Values(GoOnCase{"NextQuick", true, 0, false}, GoOnCase{"NextHeld", true, 6, true},
                                           GoOnCase{"RetryQuick", false, 0, false},
                                           GoOnCase{"RetryHeld", false, 6, true}),
                         [](const auto& info) { return std::string(info.param.name); });
