// The losing screen's words: how far the racer got, floored and clamped so a racer short of
// the line never reads 100 %, and the hint that names the block type run on wrongly longest.
#include <gtest/gtest.h>

#include <limits>

#include "game/ui/LooseScreen.h"
#include "platform/core/Engine.h"

TEST(LooseScreen, SaysHowFarTheRacerGotAndWhereItLostTime) {
  Engine engine;
  SceneObject* o = engine.CreateObject("LoseScreen");
  LooseScreen* screen = o->AddComponent<LooseScreen>();
  struct Case {
    float share;
    const char* words;
  };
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
  EXPECT_EQ(screen->HintFor(MonsterType::None), "");
}
