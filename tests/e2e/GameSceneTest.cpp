// The shipped game from start-up to the end of a level and on to the next attempt, driven only
// through the pointer, as a player would.
#include <algorithm>

#include "game/level/Ground.h"
#include "game/ui/MonsterGallery.h"
#include "game/progression/ProgressManager.h"
#include "game/race/EnemyBehavior.h"
#include "game/race/MonsterSwitch.h"
#include "game/race/RacerSupport.h"
#include "game/ui/LevelCaption.h"
#include "platform/core/SceneLookup.h"
#include "platform/data/EngineScenes.h"
#include "tests/e2e/GameSession.h"

namespace {
constexpr int kSceneFrames = 30;
// A level of the first levels is about 115 units long; even the slowest speed with every slow
// motion finishes it well within this.
constexpr int kRaceFrames = 20000;

enum class Policy { Match, Mismatch };

/// The block just ahead of the racer's front, or null past the last one.
const Ground* BlockAhead(const LevelGenerator& generator, float z) {
  for (const Handle<Ground>& h : generator.InstantiatedBlocks()) {
    const Ground* g = h.Get();
    if (g && g->Collider && g->Collider->bounds().Max().z > z) return g;
  }
  return nullptr;
}
}  // namespace

class GameSceneTest : public GameSession {
 protected:
  /// Taps monsters along the track by the policy until the level ends; false on timeout.
  bool Race(Policy policy) {
    MonsterType asked = MonsterType::None;
    for (int i = 0; i < kRaceFrames; ++i) {
      if (Manager()->GameState() != GameStates::Playing) return true;
      PlayerBehavior* player = Player();
      const Ground* ahead = BlockAhead(*Generator(), player->transform().position().z + 1.0f);
      if (ahead && ahead->BlockMonsterType != MonsterType::None) {
        MonsterType want = ahead->BlockMonsterType;
        if (policy == Policy::Mismatch) {
          // Never the block's type and never fire, so gates hold the racer as well.
          const auto& offered = Generator()->AvailabeType;
          auto other = std::find_if(offered.begin(), offered.end(),
                                    [&](MonsterType t) { return t != want && t != MonsterType::Fire; });
          want = other != offered.end() ? *other : want;
        }
        if (want != player->MonsterType && want != asked) {
          asked = want;
          if (ClickMonster(want)) continue;
        }
      }
      Frame();
    }
    return Manager()->GameState() != GameStates::Playing;
  }
};

TEST_F(GameSceneTest, StartsWithoutErrorsAndShowsTheFirstLevelReadyToPlay) {
  LogCapture cap;
  StartGame();
  EXPECT_EQ(cap.Texts(LogLevel::Error), std::vector<std::string>{});
  EXPECT_EQ(engine.Get<EngineScenes>().activeSceneName(), "Game");
  ASSERT_NE(Manager(), nullptr);
  EXPECT_EQ(Manager()->GameState(), GameStates::Idle);
  EXPECT_EQ(GameManager::LevelIndex(), 0);

  // The track: a neutral first block, one block per step of the offered types, the finish line.
  const auto& blocks = Generator()->InstantiatedBlocks();
  ASSERT_EQ(blocks.size(), size_t(Generator()->LevelBlocksNumber()) + 1);
  EXPECT_EQ(blocks.front()->BlockMonsterType, MonsterType::None);
  EXPECT_EQ(blocks.back()->sceneObject().Tag(), "FinishLine");
  EXPECT_EQ(Generator()->AvailabeType.size(), 3u);
  for (size_t i = 1; i + 1 < blocks.size(); ++i) {
    SCOPED_TRACE(blocks[i]->Name());
    EXPECT_NE(std::ranges::find(Generator()->AvailabeType, blocks[i]->BlockMonsterType),
              Generator()->AvailabeType.end());
  }
  EXPECT_GT(Manager()->CurrentLevel->LevelDistanceLength, 100.0f);

  EXPECT_TRUE(Shown("IdleScreen"));
  EXPECT_FALSE(Shown("InGameScreen"));
  EXPECT_EQ(TextOf("LevelText"), LevelCaption(0));
  EXPECT_EQ(TextOf("Title"), "Monster Race");
  for (const char* name : {"Play", "Gallery", "Vibration"}) {
    SCOPED_TRACE(name);
    SceneObject* o = engine.FindObject(name);
    ASSERT_NE(o, nullptr);
    EXPECT_NE(o->GetComponent<Button>(), nullptr);
  }
}

TEST_F(GameSceneTest, PlayStartsTheRaceAndMatchingMonstersWinsIt) {
  LogCapture cap;
  StartGame();
  ASSERT_TRUE(Click("Play"));
  Frame();
  ASSERT_EQ(Manager()->GameState(), GameStates::Playing);
  EXPECT_TRUE(Shown("InGameScreen"));
  EXPECT_FALSE(Shown("IdleScreen"));
  EXPECT_EQ(TextOf("InGameLevelText"), LevelCaption(0));
  EXPECT_EQ(engine.FindFirstObjectOfType<MonsterSwitch>()->Buttons().size(), 3u);

  Frames(30);
  EXPECT_GT(Player()->Follower()->distanceTravelled, 0.0f);
  for (const Handle<EnemyBehavior>& e : Manager()->CurrentLevel->Enemies)
    EXPECT_GT(e->Follower()->distanceTravelled, 0.0f);

  ASSERT_TRUE(Race(Policy::Match));
  EXPECT_EQ(Manager()->GameState(), GameStates::GameComplete);
  EXPECT_EQ(GameManager::LevelIndex(), 1);
  Frames(5);
  EXPECT_TRUE(Shown("WinScreen"));
  EXPECT_FALSE(Shown("InGameScreen"));
  EXPECT_EQ(UnexpectedErrors(cap), std::vector<std::string>{});

  // Next reloads the game scene for the level just reached and goes straight on to its race.
  ASSERT_TRUE(Click("Next"));
  ASSERT_TRUE(RunUntil([&] { return Manager() && Manager()->GameState() == GameStates::Playing; }, kSceneFrames));
  Frames(3);
  EXPECT_TRUE(Shown("InGameScreen"));
  EXPECT_FALSE(Shown("IdleScreen"));
  EXPECT_EQ(TextOf("InGameLevelText"), LevelCaption(1));
  EXPECT_EQ(engine.FindObjectsOfType<GameManager>().size(), 1u);
  EXPECT_EQ(Generator()->InstantiatedBlocks().size(), size_t(Generator()->LevelBlocksNumber()) + 1);
  EXPECT_EQ(engine.FindObject("EnvironmentHolder")->transform().childCount(), 1)
      << "one environment for the one level loaded";
  EXPECT_GT(Player()->Follower()->distanceTravelled, 0.0f);
  EXPECT_EQ(UnexpectedErrors(cap), std::vector<std::string>{});
}

TEST_F(GameSceneTest, MismatchedMonstersLoseTheRaceAndRetryReplaysTheLevel) {
  LogCapture cap;
  StartGame();
  ASSERT_TRUE(Click("Play"));
  ASSERT_TRUE(Race(Policy::Mismatch));
  EXPECT_EQ(Manager()->GameState(), GameStates::GameOver);
  EXPECT_EQ(GameManager::LevelIndex(), 0);
  Frames(5);
  EXPECT_TRUE(Shown("LoseScreen"));
  EXPECT_EQ(TextOf("LoseLevelText"), LevelCaption(0));
  // How far the racer got, and the type its wrong monsters cost it most on: one of the level's.
  const float share = Player()->Follower()->distanceTravelled / Manager()->CurrentLevel->LevelDistanceLength;
  const std::string percent = std::to_string(int(share * 100)) + " %";
  EXPECT_NE(TextOf("LoseDistanceText").find(percent), std::string::npos) << TextOf("LoseDistanceText");
  const MonsterType worst = Player()->LongestMismatch();
  EXPECT_NE(std::ranges::find(Generator()->AvailabeType, worst), Generator()->AvailabeType.end());
  EXPECT_EQ(TextOf("LoseHintText").rfind(racer::TypeName(worst) + " blocks", 0), 0u) << TextOf("LoseHintText");
  EXPECT_EQ(UnexpectedErrors(cap), std::vector<std::string>{});

  ASSERT_TRUE(Click("Retry"));
  ASSERT_TRUE(RunUntil([&] { return Manager() && Manager()->GameState() == GameStates::Playing; }, kSceneFrames));
  Frames(3);
  EXPECT_TRUE(Shown("InGameScreen"));
  EXPECT_EQ(TextOf("InGameLevelText"), LevelCaption(0));
  EXPECT_EQ(engine.FindObject("EnvironmentHolder")->transform().childCount(), 1);
  EXPECT_EQ(UnexpectedErrors(cap), std::vector<std::string>{});
}

TEST_F(GameSceneTest, GalleryOpensWithOneTilePerUnlockRowAndCloses) {
  StartGame();
  LogCapture cap;
  ASSERT_TRUE(Click("Gallery"));
  Frames(2);
  ASSERT_TRUE(Shown("GalleryPanel"));
  const auto tiles = engine.FindObjectsOfType<MonsterGalleryItem>();
  const auto& table = ProgressManager::Instance()->LevelsProgress;
  EXPECT_EQ(tiles.size(), table.size());
  // On level 1 exactly the default rows are unlocked, and every tile shows its row's picture.
  const auto unlocked = std::ranges::count_if(
      tiles, [](MonsterGalleryItem* t) { return t->Name().rfind("GalleryTileUnlocked", 0) == 0; });
  EXPECT_EQ(unlocked, 3);
  for (MonsterGalleryItem* t : tiles) EXPECT_NE(t->MonsterSprite->sprite.Get(), nullptr) << t->Name();
  ASSERT_TRUE(Click("CloseGallery"));
  Frame();
  EXPECT_FALSE(Shown("GalleryPanel"));
  EXPECT_TRUE(Shown("IdleScreen"));
  EXPECT_EQ(cap.Texts(LogLevel::Error), std::vector<std::string>{});
}

// A quick drag on the gallery, let go mid-way: the tiles fly on the way they were dragged, slow
// down and stop, and the page never leaves the gallery's view (scrolled between its top and its
// end all the while).
TEST_F(GameSceneTest, TheGalleryLetGoMidDragFliesOnSlowsAndStopsInsideItsView) {
  StartGame();
  ASSERT_TRUE(Click("Gallery"));
  Frames(2);
  ScrollRect* scroll = engine.FindFirstObjectOfType<ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  ASSERT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f) << "opens at its top";
  const Vector2 from = scroll->GetComponent<RectTransform>()->GetWorldRect().Center() - Vector2{0, 150};
  engine.input().QueuePointerDown(from);
  Frame();
  for (int i = 1; i <= 5; ++i) {
    engine.input().QueuePointerMove(from + Vector2{0, 40.0f * float(i)});
    Frame();
  }
  engine.input().QueuePointerUp(from + Vector2{0, 200});
  Frame();
  const float released = scroll->verticalNormalizedPosition();
  ASSERT_LT(released, 1.0f) << "the drag moved the page";
  float last = released, lastStep = 1.0f;
  int flying = 0;
  for (int i = 0; i < 300; ++i) {
    Frame();
    const float at = scroll->verticalNormalizedPosition();
    ASSERT_GE(at, 0.0f);
    ASSERT_LE(at, 1.0f);
    const float step = last - at;  // down the page: the position falls
    if (step != 0) {
      ++flying;
      EXPECT_GT(step, 0.0f);
      EXPECT_LE(step, lastStep + 1e-6f) << "slower each frame";
      lastStep = step;
    }
    last = at;
  }
  EXPECT_GT(flying, 10) << "flew on after the release";
  EXPECT_LT(last, released - 0.02f);
  EXPECT_EQ(scroll->velocity(), Vector2{}) << "stopped";
}

// A computer racer shows one figure at a time: the stick man until its first switch, then only
// the monster it switched to, also in the first level of a freshly started game.
TEST_F(GameSceneTest, EachComputerRacerShowsOneFigureAtATime) {
  StartGame();
  ASSERT_TRUE(Click("Play"));
  std::vector<EnemyBehavior*> rivals;
  for (const Handle<EnemyBehavior>& e : Manager()->CurrentLevel->Enemies) rivals.push_back(e.Get());
  ASSERT_FALSE(rivals.empty());
  auto shown = [](const EnemyBehavior& e) {
    int figures = 0;
    for (const Transform* child : e.transform().children())
      if (child->sceneObject().activeSelf() && child->sceneObject().GetComponent<AnimationController>()) ++figures;
    return figures;
  };
  bool switched = false;
  for (int frame = 0; frame < 1200 && Manager()->GameState() == GameStates::Playing; ++frame) {
    for (const EnemyBehavior* e : rivals) {
      SCOPED_TRACE(e->sceneObject().Name());
      ASSERT_EQ(shown(*e), 1) << "at frame " << frame;
      const SceneObject* figure = e->ActivatedMonster();
      ASSERT_NE(figure, nullptr) << "no figure noted as shown at frame " << frame;
      switched = switched || figure->Name().find("StickMan") == std::string::npos;
    }
    Frame();
  }
  EXPECT_TRUE(switched) << "no computer racer switched: the check saw only stick men";
}

namespace {
/// Asks, as it goes, for another object to go as well, as the ghost's figures once did: the
/// scene load that takes it takes that object at once too, before the asked-for turn comes.
class TakesAlong : public Behaviour {
  MR_OBJECT(TakesAlong, Behaviour)
 public:
  Handle<SceneObject> Other;
  void OnDestroy() override {
    if (SceneObject* other = Other.Get()) SceneLookup::Destroy(engine(), other);
  }
};
}  // namespace

// A level's race depends on its own content and seed only. The same two levels are played twice
// from the same seed; the second time the first level makes objects mid-race and lets them go
// with the scene. The next level must load the same objects and end the same way.
TEST_F(GameSceneTest, WhatAnEarlierLevelMadeChangesNothingInTheNext) {
  struct Outcome {
    std::vector<std::string> objects;  // every object of the next level's scene, by name
    std::vector<float> distances;      // the racers' at its end
    GameStates state;
  };
  auto play = [&](int extras) {
    Outcome out;
    engine.Get<PreferencesStore>().SetInt("LevelIndex", 0);
    Random::InitState(20270103);
    EXPECT_TRUE(engine.Get<EngineScenes>().LoadSceneNow(1));
    EXPECT_TRUE(RunUntil([&] { return Manager() && Manager()->GameState() == GameStates::Idle; }, kSceneFrames));
    Frames(3);
    EXPECT_TRUE(Click("Play"));
    Frames(60);
    if (extras > 0) {
      SceneObject* along = SceneLookup::CreateObject(engine, "Along");
      for (int i = 0; i < extras; ++i) SceneLookup::CreateObject(engine, "Extra" + std::to_string(i));
      along->AddComponent<TakesAlong>()->Other = SceneLookup::CreateObject(engine, "TakenAlong");
    }
    EXPECT_TRUE(Race(Policy::Match));
    EXPECT_EQ(Manager()->GameState(), GameStates::GameComplete);
    Frames(5);
    EXPECT_TRUE(Click("Next"));
    EXPECT_TRUE(RunUntil([&] { return Manager() && Manager()->GameState() == GameStates::Playing; }, kSceneFrames));
    for (const Transform* t : engine.FindObjectsOfType<Transform>(true)) out.objects.push_back(t->sceneObject().Name());
    std::ranges::sort(out.objects);
    EXPECT_TRUE(Race(Policy::Match));
    out.state = Manager()->GameState();
    if (PlayerBehavior* player = Player()) out.distances.push_back(player->Follower()->distanceTravelled);
    for (const Handle<EnemyBehavior>& e : Manager()->CurrentLevel->Enemies)
      out.distances.push_back(e ? e->Follower()->distanceTravelled : -1.0f);
    return out;
  };
  const Outcome clean = play(0);
  ASSERT_EQ(clean.distances.size(), 3u);
  const Outcome after = play(40);
  EXPECT_EQ(after.objects, clean.objects);
  EXPECT_EQ(after.distances, clean.distances);
  EXPECT_EQ(after.state, clean.state);
}
