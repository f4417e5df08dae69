// Taps a moment before the next block: within the racer's look-ahead a tap for that block's
// monster counts for it (the model changes, the pace on the present block stays, "Good!"), any
// other tap is judged by the block the racer is on, and with no look-ahead every tap is.
#include "platform/audio/Audio.h"
#include "tests/game/support/RaceLevelScene.h"

namespace {
using MT = MonsterType;

struct Counter {
  int right = 0, wrong = 0;
  void Right() { ++right; }
  void Wrong() { ++wrong; }
};

/// Puts the racer's front `before` units short of the block.
void PlaceBefore(PlayerBehavior& player, const Ground& block, float before) {
  const float front = player.GetComponent<Collider>()->bounds().Max().z;
  Vector3 at = player.transform().position();
  at.z += block.Collider->bounds().Min().z - before - front;
  player.transform().SetPosition(at);
}
}  // namespace

TEST(EarlySwitch, ATapBeforeTheNextBlockCountsForItOnlyWithinTheLookAhead) {
  struct Case {
    const char* name;
    float lookAhead, before;
    bool tapsNextType;     // else a type that is neither the present block's nor the next one's
    bool rightMonsterNow;  // the racer runs on the present block with its monster
    bool early;
  };
  static constexpr Case kCases[] = {
      {"well inside", 2.75f, 1.0f, true, true, true},
      {"at the edge", 2.75f, 2.75f, true, true, true},
      {"just outside", 2.75f, 2.9f, true, true, false},
      {"inside, wrong type", 2.75f, 1.0f, false, true, false},
      {"inside, slow on a mismatch", 2.75f, 1.0f, true, false, true},
      {"no look-ahead", 0.0f, 0.5f, true, true, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    RaceLevelScene s;
    ASSERT_TRUE(s.Load(1));
    s.manager->StartLevel();
    PlayerBehavior& p = *s.player;
    p.SwitchLookAhead = c.lookAhead;
    const auto& blocks = s.generator->InstantiatedBlocks();
    ASSERT_GE(blocks.size(), 4u);
    const Ground& present = *blocks[1];
    const Ground& next = *blocks[2];
    const MT here = present.BlockMonsterType, ahead = next.BlockMonsterType;
    ASSERT_NE(here, ahead);
    MT other = MT::None;
    for (MT t : s.generator->AvailabeType)
      if (t != here && t != ahead) other = t;
    ASSERT_NE(other, MT::None) << "the fixture offers three types";

    p.SwitchMonster(c.rightMonsterNow ? here : other);
    p.OnTriggerEnter(*present.Collider);
    const float paceHere = p.Speed();
    ASSERT_EQ(paceHere, c.rightMonsterNow ? s.level->SpeedSameType : s.level->SpeedDifferentType);

    PlaceBefore(p, next, c.before);
    Counter seen;
    PlayerBehavior::OnRightMonster.Add(&seen, &Counter::Right);
    PlayerBehavior::OnWrongMonster.Add(&seen, &Counter::Wrong);
    const MT tapped = c.tapsNextType ? ahead : (c.rightMonsterNow ? other : here);
    const int goodBefore = p.GoodSwitches(), badBefore = p.BadSwitches();
    p.SwitchMonster(tapped);
    PlayerBehavior::OnRightMonster.Remove(Event::Handler::Bind(&seen, &Counter::Right));
    PlayerBehavior::OnWrongMonster.Remove(Event::Handler::Bind(&seen, &Counter::Wrong));

    EXPECT_EQ(p.MonsterType, tapped);
    EXPECT_EQ(p.ActivatedMonster.Get(), p.Monsters().Find(tapped)->Get()) << "the model changes at once";
    if (c.early) {
      EXPECT_EQ(p.Speed(), paceHere) << "the pace on the present block stays";
      EXPECT_EQ(Audio::LastEffect(), "SwitchGood");
      EXPECT_EQ(seen.right, 1);
      EXPECT_EQ(seen.wrong, 0);
      EXPECT_EQ(p.GoodSwitches(), goodBefore + 1);
    } else if (tapped == here) {
      EXPECT_EQ(p.Speed(), s.level->SpeedSameType);
      EXPECT_EQ(Audio::LastEffect(), "SwitchGood");
    } else {
      EXPECT_EQ(p.Speed(), s.level->SpeedDifferentType);
      EXPECT_EQ(Audio::LastEffect(), "SwitchBad");
      EXPECT_EQ(seen.right, 0);
      EXPECT_EQ(seen.wrong, 1);
      EXPECT_EQ(p.BadSwitches(), badBefore + 1);
    }

    // Entering the next block with its monster: full speed and the match chime.
    p.OnTriggerEnter(*next.Collider);
    if (tapped == ahead) {
      EXPECT_EQ(p.Speed(), s.level->SpeedSameType);
      EXPECT_EQ(Audio::LastEffect(), "Match");
    } else {
      EXPECT_EQ(p.Speed(), s.level->SpeedDifferentType);
    }
  }
}

TEST(EarlySwitch, TheLongestMismatchNamesTheBlockTypeRunOnWrongLongest) {
  RaceLevelScene s;
  ASSERT_TRUE(s.Load(1));
  s.manager->StartLevel();
  PlayerBehavior& p = *s.player;
  EXPECT_EQ(p.LongestMismatch(), MT::None);
  // Standing at the start, the racer meets no block but the ones handed to it.
  p.Follower()->SetEnabled(false);
  const auto& blocks = s.generator->InstantiatedBlocks();
  const Ground& first = *blocks[1];
  const Ground& second = *blocks[2];
  const MT a = first.BlockMonsterType, b = second.BlockMonsterType;
  MT wrong = MT::None;
  for (MT t : s.generator->AvailabeType)
    if (t != a && t != b) wrong = t;
  p.SwitchMonster(wrong);
  p.OnTriggerEnter(*first.Collider);
  for (int i = 0; i < 10; ++i) s.Frame();
  p.OnTriggerEnter(*second.Collider);
  for (int i = 0; i < 30; ++i) s.Frame();
  float seconds = 0;
  EXPECT_EQ(p.LongestMismatch(&seconds), b);
  EXPECT_GT(seconds, 0.0f);
  p.SwitchMonster(b);  // right again: the time stops counting
  for (int i = 0; i < 60; ++i) s.Frame();
  float after = 0;
  p.LongestMismatch(&after);
  EXPECT_FLOAT_EQ(after, seconds);
}
