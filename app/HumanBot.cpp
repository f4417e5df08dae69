// The human-like bot's race: a person looks at the block ahead once the screen shows it, taps
// its monster a reaction time later, sometimes hits the wrong button, and corrects a wrong
// monster once they see the racer run slowly.
#include <algorithm>

#include "app/Autoplay.h"
#include "game/core/Level.h"
#include "game/flow/GameManager.h"
#include "game/level/Ground.h"
#include "game/level/LevelGenerator.h"
#include "game/race/PlayerBehavior.h"
#include "platform/core/Rendering.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Raycast.h"

namespace {
// Nobody reacts faster than this, whatever the distribution draws.
constexpr double kFastestReaction = 0.1;

bool OnScreen(Engine& engine, const Bounds& b) {
  const Camera* camera = Camera::main();
  if (!camera) return false;
  // The near edge of the block's top face: what comes into view first.
  Vector3 p = CameraProjection::WorldToScreenPoint(*camera, {b.center.x, b.Max().y, b.Min().z});
  return p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= float(engine.screen().width) && p.y <= float(engine.screen().height);
}
}  // namespace

void AutoplayBot::PlayHuman(Engine& engine) {
  GameManager* gm = engine.FindFirstObjectOfType<GameManager>();
  Level* level = gm ? gm->CurrentLevel.Get() : nullptr;
  if (!level) level = engine.FindFirstObjectOfType<Level>();
  PlayerBehavior* player = level ? level->Player.Get() : nullptr;
  LevelGenerator* generator = engine.FindFirstObjectOfType<LevelGenerator>();
  if (!player || !generator) return;
  const double now = engine.unscaledTime();
  float z = player->transform().position().z;
  if (const Collider* c = player->GetComponent<Collider>()) z = c->bounds().Max().z;

  auto react = [&](const void* block, bool correction, MonsterType type) {
    const std::pair<const void*, bool> key{block, correction};
    if (std::find(seenBlocks_.begin(), seenBlocks_.end(), key) != seenBlocks_.end()) return;
    seenBlocks_.push_back(key);
    const double delay = std::max(kFastestReaction, random_.Normal(human_.reactionMs, human_.spreadMs) / 1000.0);
    pending_.push_back({type, now, now + delay});
  };
  // The block under the racer's front and the next one, as far as the screen shows them.
  const Ground* current = nullptr;
  const Ground* next = nullptr;
  for (const auto& h : generator->InstantiatedBlocks()) {
    const Ground* g = h.Get();
    if (!g || !g->Collider) continue;
    Bounds b = g->Collider->bounds();
    if (b.Max().z < z) continue;
    if (b.Min().z <= z) {
      current = g;
      continue;
    }
    if (OnScreen(engine, b)) next = g;
    break;
  }
  if (next && next->BlockMonsterType != MonsterType::None) react(next, false, next->BlockMonsterType);
  // A racer running slowly on a block not of its monster is seen too (a miss, or a block
  // reached before the reaction to it), once per block.
  if (current && current->BlockMonsterType != MonsterType::None && current->BlockMonsterType != player->MonsterType &&
      pending_.empty())
    react(current, true, current->BlockMonsterType);

  while (!pending_.empty() && pending_.front().due <= now) {
    Pending p = pending_.front();
    pending_.pop_front();
    if (p.type == player->MonsterType) continue;
    const auto& offered = generator->AvailabeType;
    if (std::find(offered.begin(), offered.end(), p.type) == offered.end()) continue;
    MonsterType tapped = p.type;
    bool missed = false;
    if (offered.size() > 1 && random_.Value() < human_.missRate) {
      // A neighbour of the right button, or any other: one of the others at random.
      int pick = random_.Range(0, int(offered.size()) - 1);
      for (MonsterType t : offered)
        if (t != p.type && pick-- == 0) tapped = t;
      missed = true;
    }
    if (TapMonster(engine, tapped)) reactions_.push_back({p.seen, now, missed});
    break;  // one tap per frame, as a finger does
  }
}
