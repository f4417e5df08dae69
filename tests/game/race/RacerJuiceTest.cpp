// A switch of the player's racer squashes the new figure and bursts the new type's puff at it,
// and changes nothing of the race: the speed, the follower and the racer's place are those of
// the same switch without the looks.
#include "game/effects/Juice.h"
#include "game/effects/RunMotion.h"
#include "game/race/RacerJuice.h"
#include "tests/game/support/RaceLevelScene.h"

namespace {
using MT = MonsterType;

struct Juiced : RaceLevelScene {
  RacerJuice* juice = nullptr;
  /// Adds the looks to the fixture's racer: a figure motion on every form, a puff per type.
  bool LoadWithJuice(bool i_Juice) {
    if (!Load(1)) return false;
    if (!i_Juice) return true;
    player->ActivatedMonster->AddComponent<RunMotion>();  // the stick man
    for (const auto& [type, list] : player->m_MonstersObjects)
      for (const Handle<SceneObject>& form : list.MonsterListForms) form->AddComponent<RunMotion>();
    juice = player->sceneObject().AddComponent<RacerJuice>();
    for (MT type : {MT::Fire, MT::Earth, MT::Ghost}) {
      SceneObject* puff = engine.CreateObject(std::string("Puff") + std::to_string(int(type)), &player->transform());
      puff->SetActive(false);  // configured before its enable step, which plays on awake
      ParticleEffect* effect = puff->AddComponent<ParticleEffect>();
      effect->playOnAwake = false;
      effect->loop = false;
      effect->burstCount = 8;
      puff->SetActive(true);
      juice->m_SwitchPuffs.Add(type, effect);
    }
    return true;
  }
  ParticleEffect* Puff(MT type) const {
    const Handle<ParticleEffect>* puff = juice->m_SwitchPuffs.Find(type);
    return puff ? puff->Get() : nullptr;
  }
};
}  // namespace

TEST(RacerJuice, ASwitchSquashesTheNewFigureAndPuffsInItsType) {
  Juiced s;
  ASSERT_TRUE(s.LoadWithJuice(true));
  s.manager->StartLevel();
  s.Frame();
  s.player->SwitchMonster(MT::Ghost);
  SceneObject* ghost = s.player->ActivatedMonster.Get();
  ASSERT_NE(ghost, nullptr);
  ASSERT_NE(ghost->GetComponent<RunMotion>(), nullptr) << ghost->Name();
  EXPECT_TRUE(ghost->GetComponent<RunMotion>()->IsSquashing());
  ASSERT_NE(s.Puff(MT::Ghost), nullptr);
  ASSERT_NE(s.Puff(MT::Earth), nullptr);
  EXPECT_TRUE(s.Puff(MT::Ghost)->isPlaying());
  EXPECT_FALSE(s.Puff(MT::Earth)->isPlaying());
  EXPECT_EQ(s.Puff(MT::Ghost)->transform().position(), ghost->transform().position() + s.juice->m_PuffOffset);
  EXPECT_EQ(s.Puff(MT::Ghost)->particleCount(), 8);

  s.player->SwitchMonster(MT::Earth);
  EXPECT_TRUE(s.player->ActivatedMonster->GetComponent<RunMotion>()->IsSquashing());
  EXPECT_TRUE(s.Puff(MT::Earth)->isPlaying());
  for (int i = 0; i < 12; ++i) s.Frame();
  EXPECT_FALSE(s.player->ActivatedMonster->GetComponent<RunMotion>()->IsSquashing());
}

// With motion reduced a switch still puffs in the new type's colour, and nothing squashes.
TEST(RacerJuice, WithMotionReducedASwitchPuffsWithoutASquash) {
  Juiced s;
  ASSERT_TRUE(s.LoadWithJuice(true));
  s.manager->StartLevel();
  s.Frame();
  Juice::SetMotionAllowed(false);
  s.player->SwitchMonster(MT::Ghost);
  const bool squashing = s.player->ActivatedMonster->GetComponent<RunMotion>()->IsSquashing();
  const bool puffing = s.Puff(MT::Ghost)->isPlaying();
  Juice::SetMotionAllowed(true);
  EXPECT_FALSE(squashing);
  EXPECT_TRUE(puffing);
}

// The same switches with and without the looks, frame by frame: the race is the same.
TEST(RacerJuice, TheLooksLeaveTheRaceAsItIs) {
  struct Trace {
    std::vector<Vector3> at;
    std::vector<float> speed;
    std::vector<uint64_t> draws;
  };
  auto race = [](bool i_Juice) {
    Juiced s;
    Trace t;
    if (!s.LoadWithJuice(i_Juice)) return t;
    s.manager->StartLevel();
    const MT switches[] = {MT::Earth, MT::Ghost, MT::Fire, MT::Earth, MT::Fire};
    for (int frame = 0; frame < 150; ++frame) {
      if (frame % 30 == 10) s.player->SwitchMonster(switches[frame / 30]);
      s.Frame();
      t.at.push_back(s.player->transform().position());
      t.at.push_back(s.player->ActivatedMonster->transform().position());
      for (EnemyBehavior* e : s.enemies) t.at.push_back(e->transform().position());
      t.speed.push_back(s.player->Speed());
    }
    t.draws.push_back(Random::Next());
    return t;
  };
  const Trace plain = race(false), juiced = race(true);
  ASSERT_EQ(plain.at.size(), 150u * 4);
  EXPECT_EQ(juiced.at, plain.at);
  EXPECT_EQ(juiced.speed, plain.speed);
  EXPECT_EQ(juiced.draws, plain.draws);
}
