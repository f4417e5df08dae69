// The human-like bot's race: a person sees the racer run onto a block its monster does not suit,
// as far as the screen shows it, taps the block's monster a reaction time later, sometimes hits
// the wrong button, and then reacts once more.
#include <algorithm>

#include "app/Autoplay.h"
#include "game/core/Level.h"
#include "game/flow/GameManager.h"
#include "game/level/Ground.h"
#include "game/level/LevelGenerator.h"
#include "game/race/PlayerBehavior.h"
#include "game/ui/FirstRaceGuide.h"
#include "platform/core/Engine.h"
#include "platform/graphics/Rendering.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Raycast.h"

namespace {
// Nobody reacts faster than this, whatever the distribution draws.
constexpr double kFastestReaction = 0.1;

bool OnScreen(Engine& engine, const Camera* camera, const Bounds& b) {
  if (!camera) return false;
  // The near edge of the block's top face: what comes into view first.
  Vector3 p = CameraProjection::WorldToScreenPoint(*camera, {b.center.x, b.Max().y, b.Min().z});
  return p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= float(engine.screen().width) && p.y <= float(engine.screen().height);
}
}  // namespace

void AutoplayBot::PlayHuman(Engine& engine) {
  const auto [level, player, generator] = FindRace(engine);
  if (!player || !generator) return;
  const double now = engine.unscaledTime();
  // The camera is looked up again only when the one kept stops showing: the lookup walks every
  // object, too dear for every frame.
  const Camera* camera = camera_.Get();
  if (!camera || !camera->enabled() || !camera->sceneObject().activeInHierarchy()) camera_ = camera = Camera::main();
  float z = player->transform().position().z;
  if (const Collider* c = player->GetComponent<Collider>()) z = c->bounds().Max().z;

  auto react = [&](const void* block, bool again, MonsterType type) {
    const std::pair<const void*, bool> key{block, again};
    if (std::find(seenBlocks_.begin(), seenBlocks_.end(), key) != seenBlocks_.end()) return;
    seenBlocks_.push_back(key);
    const double delay = std::max(kFastestReaction, random_.Normal(human_.reactionMs, human_.spreadMs) / 1000.0);
    pending_.push_back({type, now, now + delay, again});
  };
  // The block under the racer's front, if the screen shows it.
  const Ground* current = nullptr;
  for (const auto& h : generator->InstantiatedBlocks()) {
    const Ground* g = h.Get();
    if (!g || !g->Collider) continue;
    Bounds b = g->Collider->bounds();
    if (b.Max().z < z) continue;
    if (b.Min().z <= z && OnScreen(engine, camera, b)) current = g;
    break;
  }
  // A player sees the racer run onto a block its monster does not suit and taps a reaction
  // time later; if the monster is still wrong after that tap (a miss), they react once more.
  if (current && current->BlockMonsterType != MonsterType::None && current->BlockMonsterType != player->MonsterType &&
      pending_.empty()) {
    const bool reacted = std::find(seenBlocks_.begin(), seenBlocks_.end(),
                                   std::pair<const void*, bool>{current, false}) != seenBlocks_.end();
    react(current, reacted, current->BlockMonsterType);
  }

  // The first race's guide stops the game and points at a button: a person taps it a reaction
  // time later, and once more after each wrong tap, for as long as the guide waits.
  const FirstRaceGuide* guide = FirstRaceGuide::Active();
  const bool held = guide && guide->HeldFor() != MonsterType::None;
  if (!held) guideReacted_ = false;
  if (held && pending_.empty()) {
    const double delay = std::max(kFastestReaction, random_.Normal(human_.reactionMs, human_.spreadMs) / 1000.0);
    pending_.push_back({guide->HeldFor(), now, now + delay, guideReacted_});
    guideReacted_ = true;
  }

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
    if (TapMonster(engine, tapped)) reactions_.push_back({p.seen, now, missed, p.again});
    break;  // one tap per frame, as a finger does
  }
}
