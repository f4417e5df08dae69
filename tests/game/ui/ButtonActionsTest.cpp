/*
 * Tests the components that act when the button beside them is clicked: starting a level, loading
 * a scene, showing or hiding a target. It also covers the level caption and the request that
 * starts a race after a load. Each case builds its objects in the fixture's engine, presses a
 * button in code and reads the result from the game manager, the scene list, the target or the
 * captured log. Scene loads and component destruction are checked after a frame has run. The level
 * counter, the level-started event and the race request are static, so they are not tied to one
 * case's engine.
 */
#include <gtest/gtest.h>

#include "game/flow/GameManager.h"
#include "game/ui/ButtonActions.h"
#include "platform/core/Log.h"
#include "platform/data/EngineScenes.h"
#include "tests/game/support/GameTestSupport.h"
#include "tests/game/ui/UiElements.h"

namespace {
/// Counts its runs, to see which button's click reached which action.
class CountingAction : public ButtonAction {
  MR_OBJECT(CountingAction, ButtonAction)
 public:
  int runs = 0;
  void Run() override { ++runs; }
};
MR_REGISTER(CountingAction);

class ButtonActionsTest : public UiElementsTest {
 protected:
  /// An active button element with the action added after its Button.
  template <class Action>
  Action* MakeButton(const char* name) {
    // The Button has to be there before the action: on an active object the action looks for it as
    // soon as it is added, and logs an error when there is none.
    SceneObject* o = Element(name, nullptr, true);
    o->AddComponent<Image>();
    o->AddComponent<Button>();
    return o->AddComponent<Action>();
  }
  // Takes a component of the object, so a case can keep the action and still press the button
  // beside it. The result is dereferenced unchecked, so the object must have a Button.
  static Button& ButtonOf(Component* c) { return *c->sceneObject().GetComponent<Button>(); }

  // Uses the base class's engine, which C++ constructs before this member and destroys after it.
  TempPreferences prefs{engine};
};

TEST_F(ButtonActionsTest, StartLevelStartsOnlyFromIdle) {
  GameManager* manager = engine.CreateObject("GameManager")->AddComponent<GameManager>();
  engine.RunFrame(1.0f / 60);
  int started = 0;
  // The event is static and the handler refers to a local counter, so the handler must be gone
  // when the case ends. Declared after the counter, it is also removed before the counter goes out
  // of scope.
  ScopedHandler count(GameManager::OnLevelStarted, [&] { ++started; });
  Button& play = ButtonOf(MakeButton<StartLevelButton>("Play"));
  ASSERT_EQ(manager->GameState(), GameStates::Idle);
  play.Press();
  EXPECT_EQ(manager->GameState(), GameStates::Playing);
  EXPECT_EQ(started, 1);
  play.Press();  // a second tap while playing
  // A finished level is the other state to refuse: the press must neither raise the count nor turn
  // GameOver back into Playing.
  manager->SetGameState(GameStates::GameOver);
  play.Press();
  EXPECT_EQ(started, 1);
  EXPECT_EQ(manager->GameState(), GameStates::GameOver);
}

TEST_F(ButtonActionsTest, StartLevelWithoutAManagerSaysSo) {
  // No manager is created here, so the press has nothing to start and must end in a logged error.
  Button& play = ButtonOf(MakeButton<StartLevelButton>("Play"));
  LogCapture cap;
  play.Press();
  EXPECT_TRUE(cap.Has(LogLevel::Error, "StartLevelButton: no game manager; the level cannot start"));
}

TEST_F(ButtonActionsTest, LoadSceneReplacesTheSceneAtTheNextFrame) {
  // Both scenes are built by callbacks, so no scene file is needed; scene 0 holds the button that
  // asks for scene 1.
  engine.Get<EngineScenes>().SetSceneSource(0, "First", [](Engine& e) {
    SceneObject* o = e.CreateObject("Retry");
    o->AddComponent<Button>();
    o->AddComponent<LoadSceneButton>()->SceneIndex = 1;
    return true;
  });
  engine.Get<EngineScenes>().SetSceneSource(1, "Second",
                                            [](Engine& e) { return e.CreateObject("InSecond") != nullptr; });
  ASSERT_TRUE(engine.Get<EngineScenes>().LoadSceneNow(0));
  SceneObject* retry = engine.FindObject("Retry");
  ASSERT_NE(retry, nullptr);
  retry->GetComponent<Button>()->Press();
  // The press only records the request. Scene 0 is still active, so the button is not destroyed
  // while its own click is being handled.
  EXPECT_EQ(engine.Get<EngineScenes>().activeSceneIndex(), 0);
  engine.RunFrame(1.0f / 60);
  EXPECT_EQ(engine.Get<EngineScenes>().activeSceneIndex(), 1);
  EXPECT_NE(engine.FindObject("InSecond"), nullptr);
  EXPECT_EQ(engine.FindObject("Retry"), nullptr);
}

TEST_F(ButtonActionsTest, LoadSceneOfAnUnknownIndexKeepsTheScene) {
  engine.Get<EngineScenes>().SetSceneSource(0, "Only", [](Engine& e) { return e.CreateObject("InOnly") != nullptr; });
  ASSERT_TRUE(engine.Get<EngineScenes>().LoadSceneNow(0));
  LoadSceneButton* next = MakeButton<LoadSceneButton>("Next");
  // Only index 0 has a source. The request for 3 is reported and dropped, and scene 0 is still
  // there after the frame in which a valid load would have replaced it.
  next->SceneIndex = 3;
  LogCapture cap;
  ButtonOf(next).Press();
  engine.RunFrame(1.0f / 60);
  EXPECT_TRUE(
      cap.Has(LogLevel::Error,
              "Scene with build index 3 couldn't be loaded because it has not been added to the build settings"));
  EXPECT_EQ(engine.Get<EngineScenes>().activeSceneIndex(), 0);
  EXPECT_NE(engine.FindObject("InOnly"), nullptr);
}

TEST_F(ButtonActionsTest, ACopiedButtonRunsOnlyItsOwnActionOncePerClick) {
  CountingAction* original = MakeButton<CountingAction>("Original");
  // The original already listens to its button when it is copied. The copy must listen to its own
  // button, once, and not carry over a second listener or one that reaches the original.
  CountingAction* copy =
      engine.Instantiate(original->sceneObject(), &canvas->transform())->GetComponent<CountingAction>();
  ASSERT_NE(copy, nullptr);
  ButtonOf(original).Press();
  EXPECT_EQ(original->runs, 1);
  EXPECT_EQ(copy->runs, 0);
  ButtonOf(copy).Press();
  EXPECT_EQ(original->runs, 1);
  EXPECT_EQ(copy->runs, 1);
  EXPECT_EQ(ButtonOf(copy).onClick.listenerCount(), 1);
}

TEST_F(ButtonActionsTest, AGoneActionLeavesNoListenerBehind) {
  CountingAction* action = MakeButton<CountingAction>("Button");
  Button& button = ButtonOf(action);
  ASSERT_EQ(button.onClick.listenerCount(), 1);
  // Only the action is destroyed, so its button lives on and can still be pressed. The action has
  // to take its listener with it, or the press would call into a component that is gone.
  engine.Destroy(action);
  engine.RunFrame(1.0f / 60);
  EXPECT_EQ(button.onClick.listenerCount(), 0);
  button.Press();  // nothing left to run, nothing to crash
}

TEST_F(ButtonActionsTest, AnActionWithoutAButtonSaysSo) {
  SceneObject* o = Element("Plain", nullptr, true);
  LogCapture cap;
  // The error comes during this call, not at a later click, so the capture has to exist already.
  o->AddComponent<CountingAction>();
  EXPECT_TRUE(cap.Has(LogLevel::Error, "CountingAction: no Button on Plain; the action is never run"));
}

TEST_F(ButtonActionsTest, SetActiveShowsAndHidesItsTarget) {
  SceneObject* panel = Element("Panel");
  // Active is not set here, so the case also relies on its default being true.
  SetActiveButton* open = MakeButton<SetActiveButton>("Open");
  open->Target = panel;
  SetActiveButton* close = MakeButton<SetActiveButton>("Close");
  close->Target = panel;
  close->Active = false;
  ButtonOf(open).Press();
  EXPECT_TRUE(panel->activeSelf());
  ButtonOf(close).Press();
  EXPECT_FALSE(panel->activeSelf());

  SetActiveButton* loose = MakeButton<SetActiveButton>("Loose");
  LogCapture cap;
  ButtonOf(loose).Press();
  EXPECT_TRUE(cap.Has(LogLevel::Error, "SetActiveButton: no Target on Loose"));
}

TEST_F(ButtonActionsTest, LevelCaptionFollowsTheCounterEachTimeItIsShown) {
  SceneObject* caption = Element("Caption");
  Text* text = caption->AddComponent<Text>();
  caption->AddComponent<LevelCaptionText>();
  GameManager::SetLevelIndex(2);
  caption->SetActive(true);
  EXPECT_EQ(text->text, "Level 3");
  caption->SetActive(false);
  // The counter changes while the caption is hidden, so the new text has to come from showing it
  // again; no frame runs in between. The caption is one above the counter: 4 reads "Level 5".
  GameManager::SetLevelIndex(4);
  caption->SetActive(true);
  EXPECT_EQ(text->text, "Level 5");
}
}  // namespace

// Next and Retry with StartRace: the reloaded scene's first level starts once loaded; a load
// without the request (a fresh start) stays on the title.
TEST_F(ButtonActionsTest, AStartRaceLoadStartsTheLoadedScenesFirstLevelAndAPlainLoadDoesNot) {
  // Clears a request that an earlier case may have left, as it does not belong to one engine.
  StartRaceOnLoad::Cancel();
  engine.Get<EngineScenes>().SetSceneSource(0, "Title", [](Engine& e) {
    SceneObject* o = e.CreateObject("Next");
    o->AddComponent<Button>();
    // SceneIndex keeps its default, which has to be 1 here: only scene 1 makes the GameManager
    // asserted below.
    o->AddComponent<LoadSceneButton>()->StartRace = true;
    SceneObject* retry = e.CreateObject("Plain");
    retry->AddComponent<Button>();
    retry->AddComponent<LoadSceneButton>()->SceneIndex = 0;
    e.CreateObject("StartRaceOnLoad")->AddComponent<StartRaceOnLoad>();
    return true;
  });
  engine.Get<EngineScenes>().SetSceneSource(1, "Game", [](Engine& e) {
    e.CreateObject("GameManager")->AddComponent<GameManager>();
    e.CreateObject("StartRaceOnLoad")->AddComponent<StartRaceOnLoad>();
    SceneObject* o = e.CreateObject("Retry");
    o->AddComponent<Button>();
    o->AddComponent<LoadSceneButton>()->StartRace = false;
    return true;
  });
  ASSERT_TRUE(engine.Get<EngineScenes>().LoadSceneNow(0));
  int started = 0;
  ScopedHandler count(GameManager::OnLevelStarted, [&] { ++started; });

  engine.FindObject("Next")->GetComponent<Button>()->Press();
  EXPECT_TRUE(StartRaceOnLoad::Requested());
  // Gives the queued load, the new objects' first steps and the level start time to happen. The
  // case fixes that four frames are enough, not which frame does what.
  for (int i = 0; i < 4; ++i) engine.RunFrame(1.0f / 60);
  ASSERT_NE(GameManager::Instance(), nullptr);
  EXPECT_EQ(GameManager::Instance()->GameState(), GameStates::Playing);
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(StartRaceOnLoad::Requested()) << "the request is used up";

  // A load without the request: the new scene waits on its title.
  engine.FindObject("Retry")->GetComponent<Button>()->Press();
  for (int i = 0; i < 4; ++i) engine.RunFrame(1.0f / 60);
  ASSERT_NE(GameManager::Instance(), nullptr);
  EXPECT_EQ(GameManager::Instance()->GameState(), GameStates::Idle);
  // Still the single start of the first load, as that load used up the request.
  EXPECT_EQ(started, 1);
}
