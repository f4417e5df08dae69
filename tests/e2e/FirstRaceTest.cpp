// The first race of a new player, driven through the pointer: the game stops before each block
// of another monster and points at the button to tap until three right switches, never judges
// a switch wrong before the first tap, and stops teaching for good after the third.
#include "game/core/Texts.h"
#include "game/effects/HapticManager.h"
#include "game/race/RacerSupport.h"
#include "game/ui/FeedbackPopup.h"
#include "game/ui/FirstRaceGuide.h"
#include "platform/core/Time.h"
#include "tests/e2e/GameSession.h"

namespace {
constexpr int kWaitFrames = 2000;

struct Counter {
  int wrong = 0;
  void Wrong() { ++wrong; }
};
}  // namespace

class FirstRaceTest : public GameSession {
 protected:
  bool Untaught() const override { return true; }
  FirstRaceGuide* Guide() const { return FirstRaceGuide::Active(); }
  bool Held() const { return Guide() && Guide()->HeldFor() != MonsterType::None; }
  /// Runs until the guide holds the game (true) or the level ends.
  bool RunToHold() {
    return RunUntil([&] { return Held() || Manager()->GameState() != GameStates::Playing; }, kWaitFrames) && Held();
  }
  int Stored() { return engine.Get<PreferencesStore>().GetInt(FirstRaceGuide::kGuidedSwitchesKey, 0); }
  /// The monster shown on a button that is not the one asked for.
  MonsterType OtherThan(MonsterType type) const {
    for (MonsterType t : Generator()->AvailabeType)
      if (t != type && t != Player()->MonsterType) return t;
    return MonsterType::None;
  }
};

TEST_F(FirstRaceTest, HoldsBeforeEachNewBlockUntilTheRightTapThenNeverAgain) {
  LogCapture cap;
  Counter seen;
  PlayerBehavior::OnWrongMonster.Add(&seen, &Counter::Wrong);
  PlayFromTitle();
  for (int lesson = 1; lesson <= 3; ++lesson) {
    SCOPED_TRACE(lesson);
    ASSERT_TRUE(RunToHold());
    const MonsterType wanted = Guide()->HeldFor();
    if (lesson == 1) {
      EXPECT_EQ(seen.wrong, 0) << "nothing is judged wrong before the first tap";
    }
    // Held: time comes to a stop in front of the block, the hand and the caption show.
    Frames(60);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    float distance = 0;
    const Ground* next = Player()->NextBlock(&distance);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->BlockMonsterType, wanted);
    EXPECT_GT(distance, 0.0f) << "the racer stops before the block";
    const float standing = Player()->Follower()->distanceTravelled;
    Frames(30);
    EXPECT_EQ(Player()->Follower()->distanceTravelled, standing);
    EXPECT_TRUE(Shown("GuideHand"));
    EXPECT_EQ(TextOf("GuideCaption"), "Tap the " + racer::TypeName(wanted) + " monster!");

    // The hand points at the button of that monster.
    const SceneObject* hand = engine.FindObject("GuideHand");
    const Rect handRect = hand->GetComponent<RectTransform>()->GetWorldRect();
    bool above = false;
    for (MonsterButton* b : engine.FindObjectsOfType<MonsterButton>()) {
      const Rect r = b->GetComponent<RectTransform>()->GetWorldRect();
      if (b->SelectedType() == wanted)
        above = handRect.Center().x > r.x && handRect.Center().x < r.x + r.width && handRect.y >= r.y + r.height - 1;
    }
    EXPECT_TRUE(above);

    if (lesson == 2) {
      // A wrong tap is judged as any other, and the hand keeps pointing.
      const MonsterType other = OtherThan(wanted);
      ASSERT_NE(other, MonsterType::None);
      ASSERT_TRUE(ClickMonster(other));
      Frames(10);
      EXPECT_TRUE(Held());
      EXPECT_EQ(Guide()->HeldFor(), wanted);
      EXPECT_TRUE(Shown("GuideHand"));
      EXPECT_EQ(Stored(), 1);
    }
    ASSERT_TRUE(ClickMonster(wanted));
    EXPECT_FALSE(Held());
    EXPECT_FALSE(Shown("GuideHand"));
    EXPECT_EQ(Stored(), lesson);
    EXPECT_EQ(engine.FindFirstObjectOfType<FeedbackPopup>()->Shown(), "Good!");
    // The race goes on.
    Frames(30);
    EXPECT_GT(Time::timeScale(), 0.5f);
    EXPECT_GT(Player()->Follower()->distanceTravelled, standing);
  }
  // Taught: no more holds in this race.
  EXPECT_FALSE(Guide()->Teaching());
  EXPECT_FALSE(RunToHold());
  PlayerBehavior::OnWrongMonster.Remove(Event::Handler::Bind(&seen, &Counter::Wrong));

  // Nor after the game starts again from the stored preferences.
  engine.Get<PreferencesStore>().Reload();
  EXPECT_EQ(Stored(), 3);
  ASSERT_TRUE(engine.Get<EngineScenes>().LoadSceneNow(1));
  ASSERT_TRUE(RunUntil([&] { return Manager() && Manager()->GameState() == GameStates::Idle; }, 30));
  Frames(3);
  ASSERT_TRUE(Click("Play"));
  ASSERT_NE(Guide(), nullptr);
  EXPECT_FALSE(Guide()->Teaching());
  EXPECT_FALSE(RunToHold());
  EXPECT_EQ(UnexpectedErrors(cap), std::vector<std::string>{});
}

// Who is taught, by the stored count and the level reached.
TEST_F(FirstRaceTest, OnlyAProfileWithoutTheLessonsIsTaught) {
  struct Case {
    int stored;  // -1: no key
    int level;
    bool taught;
  };
  static constexpr Case kCases[] = {{-1, 0, true}, {-1, 4, false}, {0, 4, true}, {2, 7, true}, {3, 0, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.stored) + " at level " + std::to_string(c.level));
    PreferencesStore& prefs = engine.Get<PreferencesStore>();
    prefs.DeleteAll();
    if (c.stored >= 0) prefs.SetInt(FirstRaceGuide::kGuidedSwitchesKey, c.stored);
    GameManager::SetLevelIndex(c.level);
    ASSERT_TRUE(engine.Get<EngineScenes>().LoadSceneNow(1));
    ASSERT_TRUE(RunUntil([&] { return Manager() && Manager()->GameState() == GameStates::Idle; }, 30));
    Frames(3);
    ASSERT_TRUE(Click("Play"));
    ASSERT_NE(Guide(), nullptr);
    EXPECT_EQ(Guide()->Teaching(), c.taught);
  }
}

// The caption of a held game follows a change of language at once (the pause panel's button),
// naming the monster in the new language.
TEST_F(FirstRaceTest, TheHeldCaptionChangesWithTheLanguage) {
  PlayFromTitle();
  ASSERT_TRUE(RunToHold());
  const MonsterType wanted = Guide()->HeldFor();
  ASSERT_EQ(TextOf("GuideCaption"), "Tap the " + racer::TypeName(wanted) + " monster!");
  struct Case {
    const char* language;
    const char* before;
    const char* after;
  } cases[] = {{"de", "Tippe auf das ", "-Monster!"},
               {"pt-BR", "Toque no monstro ", "!"},
               {"fr", "Touche le monstre ", "\xC2\xA0!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    ASSERT_TRUE(Texts::Use(c.language));
    EXPECT_EQ(TextOf("GuideCaption"), c.before + Texts::MonsterName(wanted) + c.after);
    EXPECT_NE(Texts::MonsterName(wanted), racer::TypeName(wanted)) << "the name is translated too";
  }
  ASSERT_TRUE(Texts::Use("en"));
  EXPECT_EQ(TextOf("GuideCaption"), "Tap the " + racer::TypeName(wanted) + " monster!");
}
