#include <gtest/gtest.h>

#include "game/ui/UnlockCaption.h"

TEST(UnlockCaption, NamesTheNextMonsterTheWinsItNeedsAndItsArrival) {
  LevelProgressData ice, fireForm;
  ice.MonsterType = MonsterType::Ice;
  fireForm.MonsterType = MonsterType::Fire;
  fireForm.IsBonus = true;
  struct Case {
    const LevelProgressData* next;
    int32_t winsLeft;
    bool arrived;
    const char* want;
  };
  const Case cases[] = {
      {&ice, 2, false, "Next: Ice in 2 wins"},
      {&ice, 1, false, "Next: Ice in 1 win"},
      {&ice, 1, true, "Next: Ice in 1 win"},  // a full bar is no unlock while wins are left
      {&ice, 0, false, "Next: Ice"},          // the count-up is still on its way
      {&ice, 0, true, "New monster: Ice!"},
      {&fireForm, 0, true, "New form: Fire!"},
      {nullptr, 0, false, "Every monster is yours!"},
  };
  for (const Case& c : cases) EXPECT_EQ(UnlockCaption::CaptionFor(c.next, c.winsLeft, c.arrived), c.want);
}
