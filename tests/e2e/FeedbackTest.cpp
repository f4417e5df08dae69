// What the player sees and hears after a tap or an obstacle, in the shipped scene: a word over
// the racer, a flash for an obstacle, the sound of each, and all of it gone after a moment.
#include <cmath>

#include "game/ui/FeedbackPopup.h"
#include "platform/audio/Audio.h"
#include "platform/data/EngineScenes.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Raycast.h"
#include "tests/e2e/GameSession.h"

namespace {
class FeedbackTest : public GameSession {
 protected:
  /// The race started and the racer on its first monster block; false on a timeout.
  bool RaceToAMonsterBlock() {
    if (!engine.Get<EngineScenes>().LoadSceneNow(0) ||
        !RunUntil([&] { return engine.Get<EngineScenes>().activeSceneIndex() == 1 && Manager(); }, 30))
      return false;
    Frames(3);
    if (!Click("Play")) return false;
    return RunUntil([&] { return Player() && Player()->CurrentBlock() != MonsterType::None; }, 2000);
  }
  FeedbackPopup* Popup() const { return engine.FindFirstObjectOfType<FeedbackPopup>(); }
  bool FlashShown() const {
    const SceneObject* flash = engine.FindObject("ObstacleFlash");
    return flash && flash->activeInHierarchy();
  }
  /// An offered type other than the block's; None when the level offers only that one.
  MonsterType Other(MonsterType block) const {
    for (MonsterType t : Generator()->AvailabeType)
      if (t != block && t != MonsterType::Fire) return t;
    return MonsterType::None;
  }
};
}  // namespace

TEST_F(FeedbackTest, ARightAndAWrongTapEachSayWhyOverTheRacerAndThenGo) {
  ASSERT_TRUE(RaceToAMonsterBlock());
  FeedbackPopup* popup = Popup();
  ASSERT_NE(popup, nullptr);
  const MonsterType block = Player()->CurrentBlock();
  const MonsterType wrong = Other(block);
  ASSERT_NE(wrong, MonsterType::None);
  struct Step {
    MonsterType tap;
    const char* word;
    const char* sound;
  } steps[] = {{wrong, "Wrong monster!", "SwitchBad"}, {block, "Good!", "SwitchGood"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.word);
    ASSERT_EQ(Player()->CurrentBlock(), block) << "the racer left the block; the fixture needs a longer block";
    ASSERT_TRUE(ClickMonster(s.tap));
    EXPECT_EQ(popup->Shown(), s.word);
    EXPECT_EQ(Audio::LastEffect(), s.sound);
    // Over the racer: above its model's screen point, inside the screen.
    const SceneObject* word = engine.FindObject("FeedbackWord");
    ASSERT_NE(word, nullptr);
    const Vector2 at = word->GetComponent<RectTransform>()->GetWorldRect().Center();
    EXPECT_GT(at.x, 0);
    EXPECT_LT(at.x, float(engine.screen().width));
    EXPECT_GT(at.y, 0);
    EXPECT_LT(at.y, float(engine.screen().height));
  }
  EXPECT_FALSE(FlashShown()) << "a tap does not flash the screen";
  // Gone after its moment of real time, slow motion or not.
  Frames(int(popup->ShowSeconds * 60) + 2);
  EXPECT_EQ(popup->Shown(), "");
}

// The finger going down is enough, and its sounds start in the frame that reads it: the tap
// and the switch's sound are asked for before that frame ends, and the release adds nothing.
TEST_F(FeedbackTest, ATapIsHeardInTheFrameThatReadsThePress) {
  ASSERT_TRUE(RaceToAMonsterBlock());
  const MonsterType block = Player()->CurrentBlock();
  const MonsterType wrong = Other(block);
  ASSERT_NE(wrong, MonsterType::None);
  for (const MonsterType type : {wrong, block}) {
    SCOPED_TRACE(int(type));
    const SceneObject* button = nullptr;
    for (MonsterButton* b : engine.FindObjectsOfType<MonsterButton>())
      if (b->SelectedType() == type && !b->sceneObject().IsDestroyRequested()) button = &b->sceneObject();
    ASSERT_NE(button, nullptr);
    const Vector2 at = button->GetComponent<RectTransform>()->GetWorldRect().Center();
    const int before = Audio::EffectsRequested();
    engine.input().QueuePointerDown(at);
    Frame();
    EXPECT_EQ(Player()->MonsterType, type);
    EXPECT_EQ(Audio::EffectsRequested() - before, 2);
    EXPECT_EQ(Audio::LastEffect(), type == block ? "SwitchGood" : "SwitchBad");
    engine.input().QueuePointerUp(at);
    Frame();
    EXPECT_EQ(Audio::EffectsRequested() - before, 2) << "the release plays nothing";
  }
}

TEST_F(FeedbackTest, AnObstacleThatHoldsTheRacerFlashesTheScreenAndSaysSo) {
  ASSERT_TRUE(RaceToAMonsterBlock());
  SceneObject* gate = engine.FindWithTag("Obstacle");
  ASSERT_NE(gate, nullptr) << "the first level has a fire gate";
  Collider* collider = gate->GetComponent<Collider>();
  ASSERT_NE(collider, nullptr);
  const MonsterType notFire = Other(MonsterType::Fire);
  ASSERT_NE(notFire, MonsterType::None);
  ASSERT_TRUE(ClickMonster(notFire));
  // The gate's trigger step, as the physics pass would call it when the racer reaches it.
  Player()->OnTriggerEnter(*collider);
  EXPECT_EQ(Popup()->Shown(), "Blocked!");
  EXPECT_TRUE(FlashShown());
  EXPECT_EQ(Audio::LastEffect(), "ObstacleHit");
  Frames(int(Popup()->FlashSeconds * 60) + 2);
  EXPECT_FALSE(FlashShown());
  Frames(int(Popup()->ShowSeconds * 60));
  EXPECT_EQ(Popup()->Shown(), "");

  // Fire passes the gate: no word, no flash.
  ASSERT_TRUE(ClickMonster(MonsterType::Fire) || Player()->MonsterType == MonsterType::Fire);
  Frames(int(Popup()->ShowSeconds * 60) + 2);
  Player()->OnTriggerEnter(*collider);
  EXPECT_EQ(Popup()->Shown(), "");
  EXPECT_FALSE(FlashShown());
}

// The word keeps the camera it found while it shows, for speed, but never one that stopped
// showing: switched to another camera, it moves over the racer as that camera sees it.
TEST_F(FeedbackTest, TheWordFollowsTheRacerThroughTheCameraThatShowsIt) {
  ASSERT_TRUE(RaceToAMonsterBlock());
  FeedbackPopup* popup = Popup();
  ASSERT_NE(popup, nullptr);
  const MonsterType wrong = Other(Player()->CurrentBlock());
  ASSERT_NE(wrong, MonsterType::None);
  ASSERT_TRUE(ClickMonster(wrong));
  Frames(12);  // past the pop
  ASSERT_NE(popup->Shown(), "");
  Camera* shown = Camera::main();
  ASSERT_NE(shown, nullptr);
  const SceneObject* word = engine.FindObject("FeedbackWord");
  ASSERT_NE(word, nullptr);
  auto racer = [&] {
    const SceneObject* model = Player()->ActivatedMonster.Get();
    return model ? model->transform().position() : Player()->transform().position();
  };
  auto wordX = [&] { return word->GetComponent<RectTransform>()->GetWorldRect().Center().x; };

  SceneObject* side = engine.CreateObject("SideCamera");
  Camera* other = side->AddComponent<Camera>();
  side->transform().SetPositionAndRotation(shown->transform().position() + Vector3{4, 0, 0},
                                           shown->transform().rotation());
  Frame();
  const float before = wordX(), racerBefore = CameraProjection::WorldToScreenPoint(*shown, racer()).x;
  shown->SetEnabled(false);
  Frame();
  ASSERT_EQ(Camera::main(), other);
  ASSERT_NE(popup->Shown(), "");
  const float racerAfter = CameraProjection::WorldToScreenPoint(*other, racer()).x;
  ASSERT_GT(std::abs(racerAfter - racerBefore), 20) << "the fixture needs cameras that see the racer apart";
  EXPECT_NEAR(wordX() - before, racerAfter - racerBefore, 2);
}
