// The monster switch panel in the race fixture: one button per offered type on two rows, the
// pictures of the unlocked forms, the selection mark, the order of the two click listeners, the
// rebuild at every level start, and pointer clicks through the event system.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/data/SceneFile.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/support/RaceScreens.h"

namespace {
using MT = MonsterType;

/// Calls a function from its object's enable step.
class EnableSpy : public Behaviour {
  MR_OBJECT(EnableSpy, Behaviour)
 public:
  // May stay empty: OnEnable tests it first, so a spy without a callback does nothing.
  std::function<void()> onEnable;
  void OnEnable() override {
    if (onEnable) onEnable();
  }
};

/// The race fixture with helpers for the panel's buttons.
struct PanelScene {
  /// Level loaded in the first frame; the level then offers `offered` (the racer picks its
  /// models again) and starts.
  void Start(int32_t levelIndex, const std::vector<MT>& offered) {
    // A fatal assertion in a helper returns from the helper alone, so a caller that must stop too
    // wraps the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(scene.LoadScreens(levelIndex));
    scene.Frame();
    scene.generator->AvailabeType = offered;
    // The reset comes after the new offer and before the start: run earlier, the racer would pick
    // its models for the previous offer.
    scene.player->ResetData();
    scene.manager->StartLevel();
  }
  MonsterButton* ButtonAt(size_t i) const {
    // `at` throws on an index past the last button, while an empty handle inside the list gives a
    // null result.
    const Handle<Button>& b = scene.panel->Buttons().at(i);
    return b ? b->GetComponent<MonsterButton>() : nullptr;
  }
  static Image* Part(const MonsterButton& button, const char* name) {
    Transform* part = button.transform().Find(name);
    return part ? part->sceneObject().GetComponent<Image>() : nullptr;
  }
  // Null when the button, its target graphic or the sprite is absent, so a comparison with an
  // expected sprite fails instead of crashing.
  Sprite* Background(size_t i) const {
    const Handle<Button>& b = scene.panel->Buttons().at(i);
    return b && b->targetGraphic ? b->targetGraphic->sprite.Get() : nullptr;
  }

  RaceScreens scene;
};

// Each test gets its own scene through the base. Tests that loop over cases build a further
// PanelScene per case, so no case inherits buttons, marks or a racer type from the one before.
class MonsterSwitchTest : public ::testing::Test, protected PanelScene {};

TEST_F(MonsterSwitchTest, OneButtonPerOfferedTypeInOfferOrderOnTwoRows) {
  struct Case {
    std::vector<MT> offered;
    // Button counts per row. They add up to the offer size: five types give 3 and 2.
    size_t firstRow, secondRow;
  };
  const Case cases[] = {
      {{MT::Water}, 1, 0},
      {{MT::Fire, MT::Earth, MT::Water}, 3, 0},
      {{MT::Ice, MT::Fire, MT::Earth, MT::Water}, 3, 1},
      {{MT::Fire, MT::Earth, MT::Water, MT::Ice, MT::Poison}, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offered.size());
    PanelScene fresh;
    ASSERT_NO_FATAL_FAILURE(fresh.Start(0, c.offered));
    const RaceScreens& s = fresh.scene;
    EXPECT_EQ(RaceScreens::LiveChildren(s.panel->transform()).size(), c.firstRow);
    EXPECT_EQ(RaceScreens::LiveChildren(*s.secondRow).size(), c.secondRow);
    ASSERT_EQ(s.panel->Buttons().size(), c.offered.size());
    for (size_t i = 0; i < c.offered.size(); ++i) {
      SCOPED_TRACE(i);
      MonsterButton* button = fresh.ButtonAt(i);
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->SelectedType(), c.offered[i]);
      // The first three indices hang directly under the panel and the rest under the second row.
      // With four types, Ice, Fire and Earth are on the first row and Water, at index 3, is on the
      // second.
      EXPECT_EQ(button->transform().parent(), i < 3 ? &s.panel->transform() : s.secondRow);
      EXPECT_EQ(button->Button->onClick.listenerCount(), 2);
    }
  }
}

TEST_F(MonsterSwitchTest, ButtonsShowTheLastUnlockedFormAndTheElementIcon) {
  struct Case {
    // Zero-based index of the loaded level. Cases 4 and 5 stand on either side of the unlock:
    // index 4 still shows the first form, index 5 the second.
    int32_t levelIndex;
    const char* firePicture;
  };
  // Fire's second row unlocks after level 4.
  static constexpr Case cases[] = {{0, "FormFire1"}, {4, "FormFire1"}, {5, "FormFire2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levelIndex);
    PanelScene fresh;
    fresh.Start(c.levelIndex, {MT::Fire, MT::Earth, MT::Poison});
    const MonsterButton& fire = *fresh.ButtonAt(0);
    const MonsterButton& earth = *fresh.ButtonAt(1);
    const MonsterButton& poison = *fresh.ButtonAt(2);
    EXPECT_EQ(Part(fire, "Monster")->sprite.Get(), fresh.scene.SpriteAsset(c.firePicture));
    EXPECT_EQ(Part(fire, "Element")->sprite.Get(), fresh.scene.SpriteAsset("ElementFire"));
    // Earth's row has no picture; Poison has no element icon authored.
    EXPECT_FALSE(Part(earth, "Monster")->sprite);
    EXPECT_EQ(Part(earth, "Element")->sprite.Get(), fresh.scene.SpriteAsset("ElementEarth"));
    EXPECT_FALSE(Part(poison, "Element")->sprite);
  }
}

TEST_F(MonsterSwitchTest, OnlyTheLastPressedButtonCarriesTheMark) {
  const std::vector<MT> offered = {MT::Water, MT::Fire, MT::Ice, MT::Earth};
  Start(0, offered);
  Sprite* initial = scene.SpriteAsset("ButtonDefault");
  // Before the first press every button has the default background, which is a different sprite
  // from the unclicked one.
  for (size_t i = 0; i < offered.size(); ++i) EXPECT_EQ(Background(i), initial);

  // The order matters: index 2 comes twice in a row to show that pressing the marked button again
  // keeps its mark, and index 3 is the button on the second row, so the mark also has to cross
  // between rows.
  static constexpr size_t presses[] = {0, 2, 2, 3, 1};
  for (size_t pressed : presses) {
    SCOPED_TRACE(pressed);
    scene.panel->Buttons()[pressed]->Press();
    EXPECT_EQ(scene.player->MonsterType, offered[pressed]);
    // One press repaints the whole panel. After the first press no button keeps the default
    // background: the pressed one is clicked and the other three are unclicked.
    for (size_t i = 0; i < offered.size(); ++i)
      EXPECT_EQ(Background(i), scene.SpriteAsset(i == pressed ? "ButtonClicked" : "ButtonUnClicked")) << i;
  }
}

TEST_F(MonsterSwitchTest, APressSwitchesTheRacerBeforeTheMarkMoves) {
  Start(0, {MT::Fire, MT::Earth});
  Transform* earthForm = scene.player->transform().Find("EarthForm0");
  ASSERT_NE(earthForm, nullptr);
  SceneObject* earthModel = &earthForm->sceneObject();
  // The spy needs a model that is still hidden, since only a change from inactive to active runs
  // the enable step during the press.
  ASSERT_FALSE(earthModel->activeSelf());
  std::vector<bool> markedWhenShown;
  // The callback samples the mark at the moment the Earth model is shown, which happens inside the
  // switch listener.
  earthModel->AddComponent<EnableSpy>()->onEnable = [&] {
    markedWhenShown.push_back(Background(1) == scene.SpriteAsset("ButtonClicked"));
  };

  scene.panel->Buttons()[1]->Press();
  // A single false means the model was enabled exactly once and the mark had not yet reached
  // button 1. If the listeners ran the other way round, the sample would be true.
  EXPECT_EQ(markedWhenShown, std::vector<bool>{false});
  EXPECT_EQ(Background(1), scene.SpriteAsset("ButtonClicked"));
  EXPECT_EQ(scene.player->ActivatedMonster.Get(), earthModel);
}

TEST_F(MonsterSwitchTest, ALevelStartReplacesThePreviousButtonsAtTheEndOfTheFrame) {
  Start(0, {MT::Fire, MT::Earth, MT::Water, MT::Ice});
  // Copied by value, because the restart refills the panel's list and the old handles are needed
  // afterwards.
  const std::vector<Handle<Button>> old = scene.panel->Buttons();
  ASSERT_EQ(old.size(), 4u);
  scene.manager->LevelFailed();
  scene.generator->AvailabeType = {MT::Ice, MT::Water, MT::Fire, MT::Earth, MT::Poison};
  scene.manager->StartLevel();

  const std::vector<Handle<Button>> fresh = scene.panel->Buttons();
  ASSERT_EQ(fresh.size(), 5u);
  // Destruction is only requested at this point: the old handles still resolve until the frame has
  // run, so the old and new buttons exist side by side.
  for (const Handle<Button>& b : old) EXPECT_TRUE(b && b->sceneObject().IsDestroyRequested());
  EXPECT_EQ(RaceScreens::LiveChildren(scene.panel->transform()).size(), 3u);
  EXPECT_EQ(RaceScreens::LiveChildren(*scene.secondRow).size(), 2u);

  // The frame carries out the requested destruction. Only then do the old handles turn empty and
  // the plain child counts match the new offer, three and two.
  scene.Frame();
  for (const Handle<Button>& b : old) EXPECT_FALSE(b);
  for (const Handle<Button>& b : fresh) EXPECT_TRUE(b);
  EXPECT_EQ(scene.panel->transform().childCount(), 3);
  EXPECT_EQ(scene.secondRow->childCount(), 2);
}

TEST_F(MonsterSwitchTest, ASecondRowAuthoredUnderThePanelOutlivesTheRebuilds) {
  ASSERT_TRUE(scene.LoadScreens(0));
  // The row becomes a child of the very transform whose buttons are replaced, so a rebuild that
  // cleared every child would take the row with it. The scene is loaded by hand here to move the
  // row before the first frame.
  scene.secondRow->SetParent(&scene.panel->transform(), false);
  scene.Frame();
  const std::vector<MT> five = {MT::Fire, MT::Earth, MT::Water, MT::Ice, MT::Poison};
  // The second pass is the one that has to clear five existing buttons, two of them inside the
  // row.
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    scene.generator->AvailabeType = five;
    scene.manager->StartLevel();
    scene.Frame();
    ASSERT_TRUE(scene.engine.FindObject("SecondRow"));
    EXPECT_EQ(scene.panel->transform().childCount(), 4);  // three buttons and the row
    EXPECT_EQ(scene.secondRow->childCount(), 2);
    for (const Handle<Button>& b : scene.panel->Buttons()) EXPECT_TRUE(b);
  }
}

TEST_F(MonsterSwitchTest, APointerClickOnAButtonRunsItsListeners) {
  static constexpr size_t targets[] = {0, 2, 3};
  for (size_t target : targets) {
    SCOPED_TRACE(target);
    PanelScene fresh;
    fresh.Start(0, {MT::Fire, MT::Earth, MT::Water, MT::Ice});
    RaceScreens& s = fresh.scene;
    // The click goes to the centre of the button's world rectangle, so it also depends on the
    // layout having placed the buttons apart from one another.
    const Vector2 at = s.panel->Buttons()[target]->GetComponent<RectTransform>()->GetWorldRect().Center();
    // Down and up are queued at the same point before one frame, which must turn the pair into a
    // click. Target 3 checks this on the second row.
    s.engine.input().QueuePointerDown(at);
    s.engine.input().QueuePointerUp(at);
    s.Frame();
    EXPECT_EQ(s.player->MonsterType, s.generator->AvailabeType[target]);
    for (size_t i = 0; i < 4; ++i)
      EXPECT_EQ(fresh.Background(i), s.SpriteAsset(i == target ? "ButtonClicked" : "ButtonUnClicked")) << i;
  }
}

TEST_F(MonsterSwitchTest, BoundSwitchReadsTheIntegerAsAMonsterType) {
  Start(0, {MT::Fire, MT::Water});
  scene.panel->SwitchMonster(int(MT::Water));
  EXPECT_EQ(scene.player->MonsterType, MT::Water);
  // The capture starts after the valid switch, so the error found below belongs to the refused
  // one.
  LogCapture cap;
  scene.panel->SwitchMonster(int(MT::Spider));  // not offered: the racer stays Water
  EXPECT_EQ(scene.player->MonsterType, MT::Water);
  EXPECT_FALSE(cap.Texts(LogLevel::Error).empty());
}

TEST_F(MonsterSwitchTest, WithoutATemplateThePanelStaysEmptyWithAnError) {
  ASSERT_TRUE(scene.LoadScreens(0));
  scene.Frame();
  // The template is removed after loading but before the start, because the buttons are built when
  // the level starts. The overwrite changes only the field named in the JSON.
  JsonForm::FromJsonOverwrite(R"({"m_ButtonTemplate": null})", *scene.panel);
  LogCapture cap;
  scene.manager->StartLevel();
  EXPECT_TRUE(cap.Has(LogLevel::Error, "MonsterSwitch: no button template; the panel stays empty"));
  EXPECT_EQ(scene.panel->transform().childCount(), 0);
}
}  // namespace

namespace {
TEST(MonsterButtonSetUp, SettingUpAgainRewiresThePressInsteadOfAddingASecondSwitch) {
  PanelScene s;
  ASSERT_NO_FATAL_FAILURE(s.Start(0, {MT::Fire, MT::Earth, MT::Water}));
  MonsterButton* button = s.ButtonAt(0);
  ASSERT_NE(button, nullptr);
  // The button was set up for Fire by the level start. A second set-up must replace that switch
  // listener: adding another would give three listeners.
  button->SetUpMonster(MT::Water);
  EXPECT_EQ(button->Button->onClick.listenerCount(), 2);  // the switch and the panel's mark
  button->Button->Press();
  EXPECT_EQ(s.scene.player->MonsterType, MT::Water);
  // The mark follows the button and not its type, so index 0 is marked although Water was offered
  // at index 2.
  EXPECT_EQ(s.Background(0), s.scene.SpriteAsset("ButtonClicked"));
}
}  // namespace
