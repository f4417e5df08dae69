/*
 * Takes a GameManager through loading, starting, winning and losing levels, and checks which
 * events it raises, in what order, and what the level counter reads at each. The counter is kept
 * in the preferences under "LevelIndex"; a win advances it, and it decides both the scenery and
 * the level template that get loaded. ManagerScene builds the engine, preferences, templates and
 * manager in code. The events are static, so handlers are subscribed for the length of a test and
 * taken off again. Further tests cover the enemy list a Level collects and GameFlow, the view of
 * the manager that other systems use.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/flow/GameManager.h"
#include "game/race/EnemyBehavior.h"
#include "game/race/PlayerBehavior.h"
#include "platform/core/Log.h"
#include "platform/base/Random.h"
#include "platform/data/Assets.h"
#include "platform/prefs/StoredPreferences.h"
#include "tests/game/support/GameTestSupport.h"

namespace {
/// A manager built in code, with `environments` templates under a holder and `levels` level
/// templates whose BasicSpeed is their position.
struct ManagerScene {
  Engine engine;
  // Declared after the engine because members are built in declaration order and destroyed in
  // reverse: it needs a living engine, and it is in place before the constructor body stores the
  // level counter.
  TempPreferences prefs{engine};
  SceneObject* holder = nullptr;
  GameManager* manager = nullptr;
  std::vector<SceneObject*> levelTemplates;

  ManagerScene(int environments, int levels, int32_t levelIndex = 0) {
    GameManager::SetLevelIndex(levelIndex);
    holder = engine.CreateObject("Holder");
    // For two environments the text becomes {"m_EnvironmentHolder": null, "m_Environments":
    // [{"asset": "Env0"}, {"asset": "Env1"}]}. The templates are registered under those names
    // before the text is read, so the references can be resolved.
    std::string json = R"({"m_EnvironmentHolder": null, "m_Environments": [)";
    for (int i = 0; i < environments; ++i) {
      SceneObject* env = engine.CreateTemplate("Env" + std::to_string(i));
      // Each template gets its own offset, so a test can tell whether a copy kept its authored
      // placement under the holder.
      env->transform().SetLocalPosition({float(i), 2.0f, 0.0f});
      engine.Get<AssetRegistry>().AddTemplate(env);
      json += (i ? ", " : "") + std::string(R"({"asset": "Env)") + std::to_string(i) + "\"}";
    }
    json += "]}";
    for (int i = 0; i < levels; ++i) {
      SceneObject* t = engine.CreateTemplate("Level" + std::to_string(i));
      t->AddComponent<Level>()->BasicSpeed = float(i);
      levelTemplates.push_back(t);
    }
    SceneObject* root = engine.CreateObject("GameManager");
    // Adding the component does not load a level yet; that comes with the first frame, so the
    // fields can still be filled in here.
    manager = root->AddComponent<GameManager>();
    JsonForm::FromJsonOverwrite(json, *manager);
    for (SceneObject* t : levelTemplates) manager->Levels.emplace_back(t);
    // The holder is set through the reflected field to reach the private member.
    ReflectHolder();
  }

  // Has to run after the JSON is applied, since that text sets the same field to null. The field's
  // accessor gives an untyped address, which is treated as a HandleBase and pointed at the holder.
  void ReflectHolder() {
    const FieldInfo* f = manager->Type().FindField("m_EnvironmentHolder");
    static_cast<HandleBase*>(f->access(ReflectPointer(manager)))->Reset(&holder->transform());
  }

  // Names of the holder's children in hierarchy order. Copies carry the "(Clone)" suffix, and
  // earlier ones stay in the list, as LoadLevel adds scenery without clearing what is there.
  std::vector<std::string> Environments() const {
    std::vector<std::string> names;
    for (Transform* c : holder->transform().children()) names.push_back(c->Name());
    return names;
  }
};
}  // namespace

TEST(GameManager, FreshInstallStartsAtLevelZeroWithTheFirstEnvironment) {
  for (uint64_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    // Different seeds must all give level 0, so the starting level does not come from a random
    // draw.
    Random::InitState(seed);
    Engine engine;
    TempPreferences prefs{engine};
    EXPECT_EQ(GameManager::LevelIndex(), 0);
    // Reading the missing counter yields 0 without storing it, so a fresh install still has no
    // key.
    EXPECT_FALSE(StoredPreferences::HasKey("LevelIndex"));
  }
  ManagerScene scene(3, 0);
  int loaded = 0;
  ScopedHandler count(GameManager::OnLevelLoaded, [&loaded] { ++loaded; });
  // At counter 0 no draw takes place: five loads add five copies of the first environment.
  for (int i = 0; i < 5; ++i) scene.manager->LoadLevel();
  EXPECT_EQ(scene.Environments(), std::vector<std::string>(5, "Env0(Clone)"));
  EXPECT_EQ(loaded, 5);
  const Vector3 local = scene.holder->transform().children()[0]->localPosition();
  EXPECT_EQ(local, (Vector3{0.0f, 2.0f, 0.0f}));  // the template's own placement, under the holder
  EXPECT_EQ("Level " + std::to_string(GameManager::LevelIndex() + 1), "Level 1");
}

TEST(GameManager, LaterLevelsDrawAnyEnvironmentTheFirstIncluded) {
  ManagerScene scene(3, 0, 4);
  // The fixed seed makes the draws repeatable. With three templates and 60 draws, the chance of a
  // given one never coming up is about 3 in 100 billion, so all three can be expected.
  Random::InitState(99);
  for (int i = 0; i < 60; ++i) scene.manager->LoadLevel();
  const auto names = scene.Environments();
  EXPECT_EQ(names.size(), 60u);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
            (std::set<std::string>{"Env0(Clone)", "Env1(Clone)", "Env2(Clone)"}));
}

TEST(GameManager, StateChangeIsRaisedOnRealChangesOnly) {
  ManagerScene scene(1, 0);
  std::vector<GameStates> seen;
  GameManager* m = scene.manager;
  // The handler reads the state while the event is being raised, so the new state must already be
  // set by then.
  ScopedHandler watch(GameManager::OnGameStateChange, [&] { seen.push_back(m->GameState()); });
  int loaded = 0;
  ScopedHandler count(GameManager::OnLevelLoaded, [&loaded] { ++loaded; });
  EXPECT_EQ(m->GameState(), GameStates::Idle);
  m->LevelLoaded();  // already Idle: the level is announced, the state is not
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(seen.empty());
  // Of these calls only the first Paused and the LevelLoaded that returns to Idle change the
  // state, which makes two entries.
  m->SetGameState(GameStates::Idle);
  m->SetGameState(GameStates::Paused);
  m->SetGameState(GameStates::Paused);
  m->LevelLoaded();
  EXPECT_EQ(seen, (std::vector<GameStates>{GameStates::Paused, GameStates::Idle}));
  EXPECT_TRUE(GameManager::OnGameStateChange.Contains(Event::Nothing()));
}

// Systems that answer the level announcement (the racers, the generator, the screens) see the
// game already idle, whatever state the last level ended in.
TEST(GameManager, ALoadedLevelIsAnnouncedWithTheGameIdle) {
  for (GameStates before : {GameStates::Playing, GameStates::Paused, GameStates::GameOver, GameStates::GameComplete}) {
    SCOPED_TRACE(int(before));
    ManagerScene scene(1, 0);
    GameManager* m = scene.manager;
    m->SetGameState(before);
    std::vector<std::string> order;
    ScopedHandler watch(GameManager::OnGameStateChange, [&] { order.push_back("state"); });
    // The state is read inside the handler: checking it after LevelLoaded returned could not show
    // whether it was idle at the moment of the announcement.
    ScopedHandler loaded(GameManager::OnLevelLoaded, [&] {
      order.push_back(m->GameState() == GameStates::Idle ? "loaded while idle" : "loaded while not idle");
    });
    m->LevelLoaded();
    EXPECT_EQ(order, (std::vector<std::string>{"state", "loaded while idle"}));
  }
}

TEST(GameManager, StartWinAndLossOrderTheirSteps) {
  ManagerScene scene(1, 0, 4);
  GameManager* m = scene.manager;
  std::vector<std::string> log;
  // Notes the counter beside each event, which shows whether the event came before or after the
  // advance.
  auto note = [&](const char* what) {
    log.push_back(std::string(what) + ":" + std::to_string(GameManager::LevelIndex()));
  };
  ScopedHandler a(GameManager::OnGameStateChange, [&] { note("state"); });
  ScopedHandler b(GameManager::OnLevelStarted, [&] { note("started"); });
  ScopedHandler c(GameManager::OnLevelComplete, [&] { note("complete"); });
  ScopedHandler d(GameManager::OnLevelFailed, [&] { note("failed"); });

  m->StartLevel();
  EXPECT_EQ(m->GameState(), GameStates::Playing);
  m->LevelCompleted();
  m->LevelCompleted();  // no second state change, but a second advance
  EXPECT_EQ(m->GameState(), GameStates::GameComplete);
  m->LevelFailed();
  EXPECT_EQ(m->GameState(), GameStates::GameOver);
  // Starting from 4, the win raises the state change with the old counter, advances to 5 and only
  // then announces completion. The repeated win goes to 6 with no state change, and the loss
  // leaves the counter at 6.
  EXPECT_EQ(log, (std::vector<std::string>{"state:4", "started:4", "state:4", "complete:5", "complete:6", "state:6",
                                           "failed:6"}));
  EXPECT_EQ(GameManager::LevelIndex(), 6);
  EXPECT_EQ(scene.engine.Get<PreferencesStore>().GetInt("LevelIndex", -1), 6);
}

TEST(GameManager, InitSetsTheFrameRate) {
  Engine engine;
  engine.CreateObject("GameManager")->AddComponent<GameManager>();
  // No frame has run, so the rate and the instance are already set when the component is added.
  EXPECT_EQ(engine.targetFrameRate(), 60);
  EXPECT_EQ(GameManager::Instance(), engine.FindFirstObjectOfType<GameManager>());
}

TEST(GameManager, LoadLevelRoutineUsesTheTemplatesCyclically) {
  ManagerScene scene(1, 5, 12);
  scene.engine.RunFrame(1.0f / 60);  // the manager's own first-frame load
  SceneObject* authored = scene.engine.CreateObject("AuthoredLevel");
  // Stands in as the level being played, so the routine has an old level to remove.
  scene.manager->CurrentLevel = authored->AddComponent<Level>();
  int loaded = 0;
  ScopedHandler count(GameManager::OnLevelLoaded, [&loaded] { ++loaded; });

  // The routine runs up to its first wait inside this call, so what follows sees the state before
  // the swap: nothing announced and CurrentLevel still set.
  scene.manager->StartRoutine(scene.manager->LoadLevelRoutine());
  EXPECT_EQ(loaded, 0) << "the new level comes after the end of the frame";
  EXPECT_TRUE(scene.manager->CurrentLevel);
  scene.engine.RunFrame(1.0f / 60);
  EXPECT_EQ(loaded, 1);
  ASSERT_TRUE(scene.manager->CurrentLevel);
  // 12 modulo 5 templates is 2, and BasicSpeed carries the template's position, so the copy comes
  // from Level2.
  EXPECT_EQ(scene.manager->CurrentLevel->BasicSpeed, 2.0f);
  EXPECT_EQ(scene.manager->CurrentLevel->sceneObject().Name(), "Level2(Clone)");
  EXPECT_EQ(scene.manager->CurrentLevel->transform().parent(), nullptr);
  // The instance must be the new level, not the one on its way out.
  EXPECT_EQ(Level::Instance(), scene.manager->CurrentLevel.Get());
  // The true index is the counter itself, 12, not the wrapped template position 2.
  EXPECT_EQ(scene.manager->GetCurrentLevelTrueIndex(), 12);
  scene.engine.RunFrame(1.0f / 60);
  EXPECT_EQ(scene.engine.FindObject("AuthoredLevel"), nullptr);
}

TEST(GameManager, LoadLevelRoutineTakesTheTemplateForTheCounterAfterItsWait) {
  ManagerScene scene(1, 5, 12);
  scene.engine.RunFrame(1.0f / 60);
  scene.manager->StartRoutine(scene.manager->LoadLevelRoutine());
  // Changed while the routine waits. An index taken at the start would give 12 modulo 5, Level2;
  // read after the wait it is 13 modulo 5, Level3.
  GameManager::SetLevelIndex(13);  // a win lands while the old level goes
  scene.engine.RunFrame(1.0f / 60);
  ASSERT_TRUE(scene.manager->CurrentLevel);
  EXPECT_EQ(scene.manager->CurrentLevel->sceneObject().Name(), "Level3(Clone)");
  EXPECT_EQ(scene.manager->GetCurrentLevelTrueIndex(), 13);
}

TEST(GameManager, FirstFrameAnnouncesTheLevelWithoutAStateChange) {
  ManagerScene scene(2, 0);
  int loaded = 0, changed = 0;
  ScopedHandler a(GameManager::OnLevelLoaded, [&loaded] { ++loaded; });
  ScopedHandler b(GameManager::OnGameStateChange, [&changed] { ++changed; });
  scene.engine.RunFrame(1.0f / 60);
  // The second frame shows that the load belongs to the first frame alone and is not repeated.
  scene.engine.RunFrame(1.0f / 60);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(scene.manager->GameState(), GameStates::Idle);
  EXPECT_EQ(scene.Environments(), std::vector<std::string>{"Env0(Clone)"});
}

TEST(GameManager, MissingAuthoredDataIsReportedAndTheLevelStillLoads) {
  ManagerScene scene(0, 0, 3);
  // Lets the manager's own first load pass before the counting and the log capture start, so that
  // they cover only the calls made below.
  scene.engine.RunFrame(1.0f / 60);
  SceneObject* authored = scene.engine.CreateObject("AuthoredLevel");
  scene.manager->CurrentLevel = authored->AddComponent<Level>();
  int loaded = 0;
  ScopedHandler count(GameManager::OnLevelLoaded, [&loaded] { ++loaded; });
  LogCapture log;
  scene.manager->LoadLevel();
  EXPECT_TRUE(log.Has(LogLevel::Error, "GameManager: no environment templates; the level loads without scenery"));
  scene.manager->StartRoutine(scene.manager->LoadLevelRoutine());
  scene.engine.RunFrame(1.0f / 60);
  EXPECT_TRUE(log.Has(LogLevel::Error, "GameManager: no level templates; the current level is kept"));
  // One announcement comes from LoadLevel and one from the routine: missing templates do not hold
  // back the event that other systems wait for.
  EXPECT_EQ(loaded, 2);
  EXPECT_EQ(scene.manager->CurrentLevel.Get(), authored->GetComponent<Level>());
}

TEST(LevelSettings, SetReferenceListsActiveEnemiesInHierarchyOrder) {
  Engine engine;
  SceneObject* root = engine.CreateObject("Level");
  Level* level = root->AddComponent<Level>();
  SceneObject* a = engine.CreateObject("A", &root->transform());
  SceneObject* a1 = engine.CreateObject("A1", &a->transform());
  SceneObject* off = engine.CreateObject("Off", &root->transform());
  SceneObject* b = engine.CreateObject("B", &root->transform());
  // The components are added to A1 before A, so a list in order of creation would differ from the
  // expected one, where a parent comes before its child.
  for (SceneObject* o : {a1, a, off, b}) o->AddComponent<EnemyBehavior>();
  off->SetActive(false);
  EXPECT_EQ(level->LevelDistanceLength, 0.0f);
  level->SetReference();
  std::vector<std::string> names;
  for (const auto& e : level->Enemies) names.push_back(e->sceneObject().Name());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "A1", "B"}));
}

// The systems below the game manager reach it through GameFlow: the same manager while its
// object lives, and none with the manager's own error line once it is gone.
TEST(GameFlow, InstanceIsTheLiveGameManager) {
  ManagerScene s(0, 1);
  EXPECT_EQ(GameFlow::Instance(), static_cast<GameFlow*>(s.manager));
  s.manager->SetGameState(GameStates::Playing);
  EXPECT_EQ(GameFlow::Instance()->GameState(), GameStates::Playing);
  s.manager->CurrentLevel = s.levelTemplates[0]->GetComponent<Level>();
  EXPECT_EQ(GameFlow::Instance()->PlayedLevel(), s.manager->CurrentLevel.Get());

  LogCapture log;
  // Destroys the object at once rather than at the end of a frame, so the next lookup already
  // finds no manager.
  s.engine.DestroyImmediate(&s.manager->sceneObject());
  EXPECT_EQ(GameFlow::Instance(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "GameManager is NULL"), 1);
}

TEST(GameFlow, EventsAndCounterAreTheGameManagers) {
  ManagerScene s(0, 1, 4);
  EXPECT_EQ(GameFlow::LevelIndex(), 4);
  int loaded = 0;
  // The handler is kept in a variable because Remove needs the same one. The event is static and
  // outlives the test, while the handler refers to the local `loaded`, so it must be taken off
  // before the test returns.
  const Event::Handler count([&loaded] { ++loaded; });
  GameFlow::OnLevelLoaded.Add(count);
  s.manager->LevelLoaded();
  GameFlow::OnLevelLoaded.Remove(count);
  EXPECT_EQ(loaded, 1);
  s.manager->LevelCompleted();
  EXPECT_EQ(GameFlow::LevelIndex(), 5);
}

// A stored counter that is not a level starts from 0 with a warning showing it; at the largest
// value a win keeps the counter there instead of wrapping it negative.
TEST(GameManager, TheStoredCounterIsReadSafelyAndStopsAtItsLargestValue) {
  struct Case {
    int32_t stored;
    int32_t read;         // what LevelIndex() gives
    int32_t afterWin;     // what is stored after a win
    const char* warning;  // part of the one warning, or nullptr for none
  };
  const Case cases[] = {
      {7, 7, 8, nullptr},
      {-6, 0, 1, "\"LevelIndex\" is -6"},
      {INT32_MAX, INT32_MAX, INT32_MAX, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Opened before the scene is built, so a warning given during construction is captured as
    // well.
    LogCapture cap;
    ManagerScene scene(1, 0, c.stored);
    EXPECT_EQ(GameManager::LevelIndex(), c.read);
    scene.manager->StartLevel();
    scene.manager->LevelCompleted();
    // Read straight from the store, since LevelIndex() would turn a negative value into 0 and hide
    // what was written.
    EXPECT_EQ(scene.engine.Get<PreferencesStore>().GetInt("LevelIndex", -1), c.afterWin);
    auto warnings = cap.Texts(LogLevel::Warning);
    if (c.warning) {
      ASSERT_FALSE(warnings.empty());
      EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
    }
  }
}
