/*
 * Checks the progress shown after a win: how far the player is towards the next unlock, as bar,
 * picture fill, percentage and ray light. A test writes an unlock table, and Show then wires the
 * screen, stores the level counter and activates it, which computes the previous and the target
 * percentage. ProgressAnimation afterwards moves the shown value from the one to the other in
 * steps. The screen object, the stored counter and the language are shared state, so the screen is
 * switched off before each new activation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/core/Texts.h"
#include "game/ui/WinningScreen.h"
#include "platform/data/DataFolder.h"
#include "platform/core/Log.h"
#include "tests/game/support/ProgressionFixture.h"

// Fills the screen's m_ fields, which the tests don't set directly. It stands outside the unnamed
// namespace so that its name can be referred to from another file.
struct WinningScreenTestAccess {
  static void Wire(WinningScreen& s, Slider* slider, Image* image, Image* background, Text* text, float speed) {
    s.m_ProgressSlider = slider;
    s.m_MonsterImage = image;
    s.m_MonsterBGImage = background;
    s.m_ProgressText = text;
    s.m_ProgressSpeed = speed;
  }
};

namespace {
class WinningScreenTest : public ProgressionTest {
 protected:
  WinningScreenTest() {
    // The percentage is written from the shipped texts, whatever content an earlier test used.
    ContentFolder::SetPath(MR_CONTENT_SOURCE);
    Texts::Reset();
    root = engine.CreateObject("WinScreen");
    // Kept off while it is put together, since activation computes everything from the wired
    // parts.
    root->SetActive(false);
    slider = engine.CreateObject("Bar", &root->transform())->AddComponent<Slider>();
    // The bar runs from 0 to 100 like the percentage, while the image fill runs from 0 to 1; that
    // is the reason for the factor 0.01 in the checks.
    slider->SetMaxValue(100);
    image = engine.CreateObject("Monster", &root->transform())->AddComponent<Image>();
    background = engine.CreateObject("MonsterBG", &root->transform())->AddComponent<Image>();
    text = engine.CreateObject("Percent", &root->transform())->AddComponent<Text>();
    light = engine.CreateObject("Raylight", &root->transform());
    screen = root->AddComponent<WinningScreen>();
    screen->Raylight = light;
  }

  ~WinningScreenTest() override { Texts::Reset(); }

  /// Activates the screen after a win with the counter at `level` (percent per second `speed`).
  void Show(int32_t level, float speed = 20) {
    // Wiring and counter come before the activation, which reads both.
    WinningScreenTestAccess::Wire(*screen, slider, image, background, text, speed);
    GameManager::SetLevelIndex(level);
    root->SetActive(true);
  }

  SceneObject* root;
  Slider* slider;
  Image* image;
  Image* background;
  Text* text;
  SceneObject* light;
  WinningScreen* screen;
};

// One activation and what it must show. A row's span is its unlock level minus the previous one;
// the first row counts from -1. With {4, 9} and level 6 the span is 5, so the bar goes from (6 - 4
// - 1) / 5 = 20 to 40 percent. With 7 as first row and level 5 it goes from 5 / 8 = 62.5 to 75.
// The ray light belongs to a target of 100.
struct Case {
  int32_t firstUnlock, secondUnlock, level;
  int32_t index;
  float previous, target;
  const char* text;
  bool rayLight;
};

// A table of two rows; the next unlock is measured from the previous one (the first row from
// the start of the game).
constexpr Case kCases[] = {
    {4, 9, 0, 0, 0, 20, "0%", false},      {4, 9, 1, 0, 20, 40, "20%", false},    {4, 9, 4, 0, 80, 100, "80%", true},
    {4, 9, 5, 1, 0, 20, "0%", false},      {4, 9, 6, 1, 20, 40, "20%", false},    {4, 9, 7, 1, 40, 60, "40%", false},
    {4, 9, 8, 1, 60, 80, "60%", false},    {4, 9, 9, 1, 80, 100, "80%", true},    {0, 9, 0, 0, 0, 100, "0%", true},
    {7, 9, 5, 0, 62.5f, 75, "62%", false}, {7, 9, 6, 0, 75, 87.5f, "75%", false},
};
}  // namespace

TEST_F(WinningScreenTest, ValuesFollowTheWinsSinceThePreviousUnlock) {
  for (const Case& c : kCases) {
    SCOPED_TRACE("first row " + std::to_string(c.firstUnlock) + ", L = " + std::to_string(c.level));
    SetTable({c.firstUnlock, c.secondUnlock});
    // Without this the SetActive(true) in Show would change nothing from the second case on, and
    // the old values would stay.
    root->SetActive(false);
    Show(c.level);
    EXPECT_EQ(screen->levelProgressIndex, c.index);
    EXPECT_EQ(screen->levelProgress.UnlockLevel, manager->LevelsProgress[size_t(c.index)].UnlockLevel);
    EXPECT_FLOAT_EQ(screen->previousProgress, c.previous);
    EXPECT_FLOAT_EQ(screen->Progress(), c.target);
    EXPECT_EQ(text->text, c.text);
    EXPECT_FLOAT_EQ(slider->value(), c.previous);
    EXPECT_FLOAT_EQ(image->fillAmount(), c.previous * 0.01f);
    EXPECT_EQ(image->sprite.Get(), Picture(size_t(c.index)));
    EXPECT_EQ(background->sprite.Get(), Picture(size_t(c.index)));
    EXPECT_EQ(light->activeSelf(), c.rayLight);
    EXPECT_TRUE(slider->sceneObject().activeSelf());
  }
}

// Longer tables: the previous unlock is the row just before the next one, not the first row;
// the first text rounds to the nearest whole percent (66.67 reads 67).
TEST_F(WinningScreenTest, ThePreviousUnlockIsTheRowBeforeTheNextOne) {
  struct LongCase {
    std::vector<int32_t> table;
    int32_t level, index;
    float previous, target;
    const char* text;
    bool rayLight;
  };
  // With {2, 5, 11} and level 8 the span is 11 - 5 = 6: previous (8 - 5 - 1) / 6 = 33.3, target
  // 50. Measured from the first row, the span would wrongly be 9.
  const LongCase cases[] = {
      {{2, 5, 11}, 6, 2, 0, 100.0f / 6, "0%", false},
      {{2, 5, 11}, 8, 2, 200.0f / 6, 50, "33%", false},
      {{2, 5, 11}, 10, 2, 400.0f / 6, 500.0f / 6, "67%", false},
      {{2, 5, 11}, 11, 2, 500.0f / 6, 100, "83%", true},
      {{2, 5, 11}, 4, 1, 100.0f / 3, 200.0f / 3, "33%", false},
      {{2, 5, 11, 14}, 12, 3, 0, 100.0f / 3, "0%", false},
      {{2, 5, 11, 14}, 14, 3, 200.0f / 3, 100, "67%", true},
  };
  for (const LongCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.table.size()) + " rows, L = " + std::to_string(c.level));
    SetTable(c.table);
    root->SetActive(false);
    Show(c.level);
    EXPECT_EQ(screen->levelProgressIndex, c.index);
    EXPECT_NEAR(screen->previousProgress, c.previous, 1e-4f);
    EXPECT_NEAR(screen->Progress(), c.target, 1e-4f);
    EXPECT_EQ(text->text, c.text);
    EXPECT_EQ(light->activeSelf(), c.rayLight);
    EXPECT_EQ(image->sprite.Get(), Picture(size_t(c.index)));
  }
}

TEST_F(WinningScreenTest, WritesFourDiagnosticLinesInOrder) {
  SetTable({7, 9});
  LogCapture cap;
  Show(5);
  // The lines are written at error level, and the comparison takes in all text of that level, so
  // one more error during activation would fail the test too.
  EXPECT_EQ(cap.Texts(LogLevel::Error), (std::vector<std::string>{"Current Level 5", "Monster type to unlock Fire",
                                                                  "Previous Progress 62.5", "Current Progress 75"}));
}

TEST_F(WinningScreenTest, CountUpRoundsDownAndStopsOneStepPastTheTarget) {
  SetTable({7, 9});
  Show(5, 20);  // 0.4 percent per physics step of 0.02 s
  const float step = 20 * engine.fixedDeltaTime();
  screen->ProgressAnimation();
  EXPECT_FLOAT_EQ(screen->previousProgress, 62.5f + step);
  EXPECT_EQ(text->text, "62%");  // 62.9: rounded down, not to the nearest 63
  EXPECT_FLOAT_EQ(image->fillAmount(), screen->previousProgress * 0.01f);
  EXPECT_FLOAT_EQ(slider->value(), screen->previousProgress);

  // The count-up goes on while the value is at or below the target, so it ends past it: from 62.5
  // in steps of 0.4, 32 steps lead to 75.3. The limit of 200 frames keeps a count-up that stands
  // still from hanging the test.
  for (int frame = 0; frame < 200 && screen->previousProgress <= screen->Progress(); ++frame) engine.RunFrame(0.1f);
  const float final = screen->previousProgress;
  EXPECT_GT(final, screen->Progress());
  // The factor 1.001 leaves room for the rounding error that adds up over the steps.
  EXPECT_LE(final, screen->Progress() + step * 1.001f);
  EXPECT_EQ(text->text, std::to_string(int(std::floor(final))) + "%");
  engine.RunFrame(0.1f);
  EXPECT_EQ(screen->previousProgress, final);  // stands still once past the target
}

TEST_F(WinningScreenTest, EveryRowUnlockedHidesPictureAndBar) {
  SetTable({4, 9});
  text->text = "authored";
  // Level 10 lies past the last row, 9, so no unlock is left. Activation then keeps the authored
  // text, and both percentages are 0.
  Show(10, 50);  // one step adds 1 percent
  EXPECT_FALSE(image->sceneObject().activeSelf());
  EXPECT_FALSE(background->sceneObject().activeSelf());
  EXPECT_FALSE(slider->sceneObject().activeSelf());
  EXPECT_FALSE(light->activeSelf());
  EXPECT_EQ(screen->previousProgress, 0);
  EXPECT_EQ(screen->Progress(), 0);
  EXPECT_EQ(text->text, "authored");
  // The text stays visible: the count-up runs one step from 0 and then stands.
  screen->ProgressAnimation();
  screen->ProgressAnimation();
  EXPECT_EQ(text->text, "1%");
}

TEST_F(WinningScreenTest, ARowUnlockingAtTheCounterIsStillTheNextUnlock) {
  SetTable({4, 9});
  // The row counts as next while its unlock level is not below the counter, so level 9 still shows
  // the last row's final step to 100 percent.
  Show(9);
  EXPECT_TRUE(slider->sceneObject().activeSelf());
  EXPECT_EQ(screen->levelProgressIndex, 1);
}

TEST_F(WinningScreenTest, ReactivationRecomputesForTheNewCounter) {
  SetTable({4, 9});
  // Level 4 completes the first row and lights the rays; level 5 is the first step of the second
  // row, so both light and text must be set anew.
  Show(4);
  EXPECT_TRUE(light->activeSelf());
  root->SetActive(false);
  Show(5);
  EXPECT_FALSE(light->activeSelf());
  EXPECT_EQ(text->text, "0%");
}

TEST_F(WinningScreenTest, BadDataHidesTheBarWithAnErrorInsteadOfDividingByZero) {
  struct BadCase {
    std::vector<int32_t> table;
    int32_t level;
    const char* error;
  };
  // In the second case the first row's span would be -1 + 1 = 0, the divisor of the percentage.
  const BadCase cases[] = {
      {{}, 0, "WinningScreen: the unlock table is empty; there is no progress to show"},
      {{-1, 4}, -1, "WinningScreen: the level counter is negative (-1); there is no progress to show"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.error);
    SetTable(c.table);
    root->SetActive(false);
    // The case before hid the bar, so it is shown again; otherwise the check below would pass
    // without the screen doing anything.
    slider->sceneObject().SetActive(true);
    text->text = "";
    LogCapture cap;
    Show(c.level);
    EXPECT_TRUE(cap.Has(LogLevel::Error, c.error));
    EXPECT_FALSE(slider->sceneObject().activeSelf());
    EXPECT_EQ(screen->previousProgress, 0);
    EXPECT_EQ(screen->Progress(), 0);
    EXPECT_FALSE(light->activeSelf());
    screen->ProgressAnimation();
    EXPECT_EQ(text->text, "0%");  // 0.4 percent, rounded down
  }
}

// The percentage is written as the language writes one: French, Spanish and German put a space
// before the sign, a no-break one, so a line never ends between the number and its sign.
TEST_F(WinningScreenTest, ThePercentageReadsAsTheLanguageWritesOne) {
  struct Case {
    const char* language;
    const char* shown;
  };
  static constexpr Case kCases[] = {{"en", "62%"},       {"fr", "62\u00a0%"}, {"es", "62\u00a0%"},
                                    {"de", "62\u00a0%"}, {"it", "62%"},       {"pt-BR", "62%"}};
  SetTable({7, 9});
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.language);
    // The language is chosen before the activation and the count-up step, as these write the text
    // that is compared.
    ASSERT_TRUE(Texts::Use(c.language));
    root->SetActive(false);
    Show(5, 20);
    screen->ProgressAnimation();  // 62.5 up to 62.9
    EXPECT_EQ(text->text, c.shown);
  }
  Texts::Use("en");
}
