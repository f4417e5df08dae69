// The screens in the race fixture: exactly the screen of each state, the level caption, one
// position slider per racer with the player's last, and the caption of the level just lost;
// the losing screen's words: how far the racer got, floored and clamped so a racer short of the
// line never reads 100 %, and the hint that names the block type run on wrongly longest.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/race/EnemyBehavior.h"
#include "game/ui/LevelCaption.h"
#include "game/ui/LooseScreen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"
#include "tests/game/support/RaceScreens.h"

namespace {
using Names = std::vector<std::string>;

// Shared fixture for the screen tests. Tests that walk through one game use its scene member;
// tests with a table of cases build their own RaceScreens per case instead, so no slider, state or
// level list is carried from one case into the next.
class ScreenManagerTest : public ::testing::Test {
 protected:
  /// Loads the fixture for the level and runs the frame of the level load.
  void Load(int32_t levelIndex = 0) {
    // A failed ASSERT_TRUE returns from Load only; the body of the calling test still runs on.
    ASSERT_TRUE(scene.LoadScreens(levelIndex));
    scene.Frame();
  }
  std::string TextOf(const char* object) const {
    SceneObject* o = scene.engine.FindObject(object);
    Text* text = o ? o->GetComponent<Text>() : nullptr;
    return text ? text->text : "<no text>";
  }
  // Asks only whether an object of that name is found, so it tells the HUD's presence apart from
  // the screen list that ActiveScreens returns.
  bool HudShown() const { return scene.engine.FindObject("InGameHud") != nullptr; }
  /// The slider objects under the holder not marked for destruction, in sibling order.
  std::vector<SceneObject*> Sliders() const { return RaceScreens::LiveChildren(*scene.sliderHolder); }
  // Turns an empty handle into a null pointer, so a racer without a slider fails the comparison
  // with a message instead of being dereferenced.
  static SceneObject* ObjectOf(const Handle<Slider>& slider) { return slider ? &slider->sceneObject() : nullptr; }

  RaceScreens scene;
};

TEST(LevelCaption, IsLevelAndTheOneBasedNumber) {
  struct Case {
    int32_t index;
    const char* caption;
  };
  // The caption adds one to the index. For INT32_MAX that is 2147483647 + 1 = 2147483648, which no
  // longer fits in int32_t, so the sum has to be made in a wider type. The index -1 is not clamped
  // and reads "Level 0".
  static constexpr Case cases[] = {{0, "Level 1"}, {41, "Level 42"}, {-1, "Level 0"}, {INT32_MAX, "Level 2147483648"}};
  for (const Case& c : cases) EXPECT_EQ(LevelCaption(c.index), c.caption) << c.index;
}

TEST_F(ScreenManagerTest, EveryStateChangeShowsExactlyTheScreenOfTheNewState) {
  Load();
  EXPECT_EQ(scene.ActiveScreens(), Names{"IdleScreen"});
  EXPECT_FALSE(HudShown());

  struct Step {
    const char* what;
    std::function<void(GameManager&)> act;
    const char* screen;
  };
  // The steps share one manager and run in this order, each from the state the step before left.
  // The load after the failure returns to the idle screen, which lets the second start and then
  // the win follow.
  const Step steps[] = {
      {"start", [](GameManager& m) { m.StartLevel(); }, "InGameScreen"},
      {"fail", [](GameManager& m) { m.LevelFailed(); }, "LoseScreen"},
      {"load", [](GameManager& m) { m.LevelLoaded(); }, "IdleScreen"},
      {"start again", [](GameManager& m) { m.StartLevel(); }, "InGameScreen"},
      {"win", [](GameManager& m) { m.LevelCompleted(); }, "WinScreen"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act(*scene.manager);
    // Checked both before and after a frame: the change has to happen inside the call that sets
    // the state, and the next frame must not undo it or bring a second screen back.
    EXPECT_EQ(scene.ActiveScreens(), Names{step.screen});
    EXPECT_EQ(HudShown(), std::string(step.screen) == "InGameScreen");
    scene.Frame();
    EXPECT_EQ(scene.ActiveScreens(), Names{step.screen});
  }
}

TEST_F(ScreenManagerTest, AStateWithoutAScreenKeepsThePreviousOneAndItsContent) {
  Load();
  scene.manager->StartLevel();
  // Kept from before the pause. If the pause had rebuilt the in-game screen's content, the racer
  // would hold another slider and the comparison at the end would fail.
  const Handle<Slider> playerSlider = scene.player->PositionSlider;
  ASSERT_TRUE(playerSlider);
  scene.manager->SetGameState(GameStates::Paused);
  scene.Frame();
  EXPECT_EQ(scene.ActiveScreens(), Names{"InGameScreen"});
  EXPECT_TRUE(HudShown());
  EXPECT_TRUE(playerSlider);
  EXPECT_EQ(scene.player->PositionSlider, playerSlider);
}

TEST_F(ScreenManagerTest, TheInGameScreenShowsTheLevelCaption) {
  struct Case {
    int32_t index;  // -1: the key was never written (a fresh install)
    const char* caption;
  };
  static constexpr Case cases[] = {{-1, "Level 1"}, {0, "Level 1"}, {41, "Level 42"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    RaceScreens fresh;
    ASSERT_TRUE(fresh.LoadScreens(c.index < 0 ? 0 : c.index));
    // Deleted after loading but before the first frame and StartLevel, so both run with no stored
    // index. The caption must then equal that of index 0, not "Level 0" as a plain -1 would give.
    if (c.index < 0) StoredPreferences::DeleteKey(GameManager::kLevelIndexKey);
    fresh.Frame();
    fresh.manager->StartLevel();
    const SceneObject* text = fresh.engine.FindObject("LevelText");
    // Fatal on purpose, because the next line dereferences the pointer.
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<Text>()->text, c.caption);
  }
}

TEST_F(ScreenManagerTest, OneSliderPerRacerWithThePlayersLast) {
  for (size_t enemies : {size_t{2}, size_t{1}, size_t{0}}) {
    SCOPED_TRACE(enemies);
    RaceScreens fresh;
    ASSERT_TRUE(fresh.LoadScreens(0));
    fresh.Frame();
    // The enemy list is cut before StartLevel, since showing the in-game screen is what hands out
    // the sliders. With 2 enemies there must be 3 sliders, with none just the player's.
    fresh.level->Enemies.resize(enemies);
    fresh.manager->StartLevel();

    const std::vector<SceneObject*> sliders = RaceScreens::LiveChildren(*fresh.sliderHolder);
    // Fatal because the loop below indexes the list by enemy: with 2 enemies, sliders 0 and 1
    // belong to them in list order and the last, number 2, to the player.
    ASSERT_EQ(sliders.size(), enemies + 1);
    for (size_t i = 0; i < enemies; ++i) {
      EXPECT_EQ(ObjectOf(fresh.level->Enemies[i]->PositionSlider), sliders[i]) << i;
      EXPECT_EQ(sliders[i]->Name(), "EnemySlider(Clone)");
    }
    EXPECT_EQ(ObjectOf(fresh.player->PositionSlider), sliders.back());
    EXPECT_EQ(sliders.back()->Name(), "PlayerSlider(Clone)");

    // The racer writes the slider it was given while the level is played.
    for (int i = 0; i < 10; ++i) fresh.Frame();
    EXPECT_GT(fresh.player->PositionSlider->value(), 0.0f);
  }
}

// Three ways to bring the in-game screen up a second time. Each must replace the old set of
// sliders and hand the new ones to the racers, rather than add a second set beside the first.
TEST_F(ScreenManagerTest, EnablingTheInGameScreenAgainKeepsOneSliderPerRacer) {
  struct Case {
    const char* what;
    std::function<void(RaceScreens&)> again;
  };
  const Case cases[] = {
      {"shown again for the same state", [](RaceScreens& s) { s.screens->SetScreen(); }},
      {"shown for another state mapped to it",
       [](RaceScreens& s) {
         // Maps Paused to the very object that Playing shows, so the state change that follows
         // leads to the screen already in view.
         s.screens->Screens().Set(GameStates::Paused, Handle<SceneObject>(s.engine.FindObject("InGameScreen")));
         s.manager->SetGameState(GameStates::Paused);
       }},
      {"a new level started after a loss",
       [](RaceScreens& s) {
         s.manager->LevelFailed();
         s.manager->StartLevel();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaceScreens fresh;
    ASSERT_TRUE(fresh.LoadScreens(0));
    fresh.Frame();
    fresh.manager->StartLevel();
    const std::vector<SceneObject*> first = RaceScreens::LiveChildren(*fresh.sliderHolder);
    ASSERT_EQ(first.size(), 3u);

    c.again(fresh);
    // The old sliders are examined before the next frame, while the raw pointers in first can
    // still be read; once the frame has carried out the destruction they must not be touched.
    for (SceneObject* old : first) EXPECT_TRUE(old->IsDestroyRequested());
    fresh.Frame();
    const std::vector<SceneObject*> now = RaceScreens::LiveChildren(*fresh.sliderHolder);
    // childCount includes children that are only marked for destruction, unlike LiveChildren. A
    // count of 3 rather than 6 shows that the first set is really gone from the holder.
    ASSERT_EQ(fresh.sliderHolder->childCount(), 3);
    EXPECT_EQ(ObjectOf(fresh.player->PositionSlider), now.back());
    EXPECT_EQ(ObjectOf(fresh.level->Enemies[0]->PositionSlider), now[0]);
    EXPECT_EQ(ObjectOf(fresh.level->Enemies[1]->PositionSlider), now[1]);
    EXPECT_EQ(fresh.ActiveScreens(), Names{"InGameScreen"});
  }
}

TEST_F(ScreenManagerTest, TheLosingScreenShowsTheLevelJustPlayed) {
  struct Case {
    int32_t index;
    const char* caption;
  };
  static constexpr Case cases[] = {{0, "Level 1"}, {6, "Level 7"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    RaceScreens fresh;
    ASSERT_TRUE(fresh.LoadScreens(c.index));
    fresh.Frame();
    fresh.manager->StartLevel();
    // Losing must leave the stored index alone: after losing index 6 the caption is still "Level
    // 7" and LevelIndex() is still 6, so the same level can be played again.
    fresh.manager->LevelFailed();
    const SceneObject* text = fresh.engine.FindObject("LoseText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<Text>()->text, c.caption);
    EXPECT_EQ(GameManager::LevelIndex(), c.index);
  }
}

TEST_F(ScreenManagerTest, AMissingScreenObjectHidesAllWithAnError) {
  Load();
  // Here Playing has an entry whose handle is empty. That is a data error and hides every screen,
  // unlike the Paused test above, where the previous screen stays.
  scene.screens->Screens().Set(GameStates::Playing, Handle<SceneObject>());
  LogCapture cap;
  scene.manager->StartLevel();
  EXPECT_TRUE(
      cap.Has(LogLevel::Error, "ScreenManager: the screen of the present state is missing; no screen is shown"));
  EXPECT_TRUE(scene.ActiveScreens().empty());
}
}  // namespace

namespace {
// A state authored twice keeps only its last screen in the map; the first one is still in the
// authored list and must be hidden with the others.
TEST(ScreenManagerAuthoredList, AScreenShadowedByARepeatedStateIsHiddenToo) {
  Engine engine;
  GameManager* game = engine.CreateObject("Game")->AddComponent<GameManager>();
  SceneObject* first = engine.CreateObject("FirstIdle");
  SceneObject* playing = engine.CreateObject("Playing");
  SceneObject* last = engine.CreateObject("LastIdle");
  ScreenManager* screens = engine.CreateObject("Screens")->AddComponent<ScreenManager>();
  // Keys and values are parallel lists, matched by position. OnAfterDeserialize has to run after
  // both are filled, as it builds the lookup from them; for the repeated Idle the third entry wins
  // over the first.
  screens->Screens().keyData = {GameStates::Idle, GameStates::Playing, GameStates::Idle};
  screens->Screens().valueData = {Handle<SceneObject>(first), Handle<SceneObject>(playing), Handle<SceneObject>(last)};
  screens->Screens().OnAfterDeserialize();
  struct Case {
    GameStates state;
    bool first, playing, last;
  };
  static constexpr Case kCases[] = {{GameStates::Idle, false, false, true},
                                    {GameStates::Playing, false, true, false},
                                    {GameStates::Idle, false, false, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(int(c.state));
    // Switches all three on before each case, so an object found off was hidden by this round of
    // SetScreen and not left over from an earlier one.
    for (SceneObject* o : {first, playing, last}) o->SetActive(true);
    game->SetGameState(c.state);
    screens->SetScreen();
    EXPECT_EQ(first->activeSelf(), c.first);
    EXPECT_EQ(playing->activeSelf(), c.playing);
    EXPECT_EQ(last->activeSelf(), c.last);
  }
}
}  // namespace

TEST(LooseScreen, SaysHowFarTheRacerGotAndWhereItLostTime) {
  Engine engine;
  SceneObject* o = engine.CreateObject("LoseScreen");
  LooseScreen* screen = o->AddComponent<LooseScreen>();
  struct Case {
    float share;
    const char* words;
  };
  // From 0.7 up the words change to "So close!", that value included. 0.7f is slightly below 0.7,
  // so flooring the exact product would give 69; rounded to float the product is 70. Shares of
  // 0.9999 and 1.2 both stop at 99, and -0.5 at 0. NaN compares false with everything and has no
  // defined conversion to an integer, so it needs its own way to 0.
  static constexpr Case kCases[] = {
      {0.823f, "So close! 82 %"},         {0.7f, "So close! 70 %"},
      {0.69f, "You got 69 % of the way"}, {0.0f, "You got 0 % of the way"},
      {0.9999f, "So close! 99 %"},        {1.2f, "So close! 99 %"},
      {-0.5f, "You got 0 % of the way"},  {std::numeric_limits<float>::quiet_NaN(), "You got 0 % of the way"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.share);
    EXPECT_EQ(screen->DistanceWords(c.share), c.words);
  }
  EXPECT_EQ(screen->HintFor(MonsterType::Water), "Water blocks slowed you most:\ntap the Water monster there");
  // With no block type to name, the hint is an empty string.
  EXPECT_EQ(screen->HintFor(MonsterType::None), "");
}
