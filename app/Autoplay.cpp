#include "app/Autoplay.h"

#include <algorithm>
#include <cstdio>

#include "game/flow/GameManager.h"
#include "game/core/Level.h"
#include "game/level/LevelGenerator.h"
#include "game/race/MonsterButton.h"
#include "game/race/PlayerBehavior.h"
#include "game/ui/FirstRaceGuide.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/physics/Physics.h"

namespace {
// How long a screen stays up before the bot taps on it, in unscaled seconds: long enough for
// the entrance animations, short enough for a quick run.
constexpr double kScreenPause = 0.6;

bool Tap(Engine& engine, const SceneObject& target) {
  auto* rect = target.GetComponent<RectTransform>();
  if (!rect || !target.activeInHierarchy()) return false;
  Vector2 at = rect->GetWorldRect().Center();
  engine.input().QueuePointerDown(at);
  engine.input().QueuePointerUp(at);
  return true;
}
}  // namespace

AutoplayBot::AutoplayBot(AutoplayMode mode, float lookaheadSeconds, uint64_t seed, HumanParams human)
    : mode_(mode), lookahead_(lookaheadSeconds), random_(seed), human_(human) {}

void AutoplayBot::TapNamedButton(Engine& engine, std::string_view name) {
  for (Button* b : engine.FindObjectsOfType<Button>())
    if (b->Name() == name && b->interactable && Tap(engine, b->sceneObject())) {
      ++taps_;
      return;
    }
}

bool AutoplayBot::TapMonster(Engine& engine, MonsterType type) {
  for (MonsterButton* mb : engine.FindObjectsOfType<MonsterButton>()) {
    if (mb->SelectedType() != type) continue;
    const SceneObject& target = mb->Button ? mb->Button->sceneObject() : mb->sceneObject();
    if (Tap(engine, target)) {
      ++taps_;
      return true;
    }
  }
  return false;
}

AutoplayBot::Race AutoplayBot::FindRace(Engine& engine) {
  Race race;
  GameManager* gm = engine.FindFirstObjectOfType<GameManager>();
  race.level = gm ? gm->CurrentLevel.Get() : nullptr;
  if (!race.level) race.level = engine.FindFirstObjectOfType<Level>();
  race.player = race.level ? race.level->Player.Get() : nullptr;
  race.generator = engine.FindFirstObjectOfType<LevelGenerator>();
  return race;
}

void AutoplayBot::PlayRace(Engine& engine) {
  const auto [level, player, generator] = FindRace(engine);
  if (!player || !generator) return;

  if (mode_ == AutoplayMode::Random) {
    if (engine.unscaledTime() < nextRandomTap_ || generator->AvailabeType.empty()) return;
    nextRandomTap_ = engine.unscaledTime() + random_.Range(0.4, 1.6);
    const auto& offered = generator->AvailabeType;
    TapMonster(engine, offered[size_t(random_.Range(0, int(offered.size())))]);
    return;
  }

  // Held by the first race's guide: the button it points at.
  if (const FirstRaceGuide* guide = FirstRaceGuide::Active(); guide && guide->HeldFor() != MonsterType::None) {
    if (guide->HeldFor() != player->MonsterType) TapMonster(engine, guide->HeldFor());
    return;
  }

  // Smart: the block under the racer, or the next one once it is close enough.
  // The racer's front: its collider is what enters the next block.
  float z = player->transform().position().z;
  if (const Collider* c = player->GetComponent<Collider>()) z = c->bounds().Max().z;
  // Reach from the level's top speed, not the present one: a mismatch slows the racer, and a
  // reach that shrank with it would switch back and forth at every block edge.
  float reach = z + std::max(level->SpeedSameType, 1.0f) * lookahead_;
  MonsterType wanted = player->MonsterType;
  bool found = false;
  for (const auto& h : generator->InstantiatedBlocks()) {
    const Ground* g = h.Get();
    if (!g || !g->Collider) continue;
    Bounds b = g->Collider->bounds();
    if (b.Max().z < z) continue;   // behind the racer
    if (b.Min().z > reach) break;  // not close yet
    wanted = g->BlockMonsterType;  // the furthest block within reach decides
    found = true;
  }
  if (!found || wanted == MonsterType::None || wanted == player->MonsterType) return;
  const auto& offered = generator->AvailabeType;
  if (std::find(offered.begin(), offered.end(), wanted) == offered.end()) return;
  TapMonster(engine, wanted);
}

void AutoplayBot::BeforeFrame(Engine& engine) {
  GameManager* gm = engine.FindFirstObjectOfType<GameManager>();
  if (!gm) return;
  bool settled = engine.unscaledTime() - stateSince_ >= kScreenPause;
  switch (gm->GameState()) {
    case GameStates::Idle:
      if (settled) TapNamedButton(engine, "Play");
      break;
    case GameStates::Playing:
      if (mode_ == AutoplayMode::Human) PlayHuman(engine);
      else PlayRace(engine);
      break;
    case GameStates::GameComplete:
      if (settled) TapNamedButton(engine, "Next");
      break;
    case GameStates::GameOver:
      if (settled) TapNamedButton(engine, "Retry");
      break;
    default: break;
  }
}

const LevelResult* AutoplayBot::AfterFrame(Engine& engine) {
  const LevelResult* r = watcher_.AfterFrame(engine);
  if (watcher_.changed()) {
    stateSince_ = engine.unscaledTime();
    pending_.clear();
    seenBlocks_.clear();
    camera_.Reset();
  }
  return r;
}
