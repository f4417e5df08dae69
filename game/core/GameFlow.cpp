#include "game/core/GameFlow.h"

#include "game/core/DailyChallenge.h"
#include "platform/core/Log.h"
#include "platform/prefs/StoredPreferences.h"

namespace {
// The manager's object and its flow side, cast once at registration: the systems ask for the
// instance several times a frame.
struct Registration {
  Handle<Behaviour> object;
  GameFlow* flow = nullptr;
};
Registration& Registered() {
  static Registration manager;
  return manager;
}
}  // namespace

GameFlow* GameFlow::Instance() {
  const Registration& r = Registered();
  if (r.flow && r.object) return r.flow;
  Log::Error("GameManager is NULL");
  return nullptr;
}

void GameFlow::Register(Behaviour* manager) { Registered() = {manager, dynamic_cast<GameFlow*>(manager)}; }

int32_t GameFlow::LevelIndex() { return StoredPreferences::GetInt(kLevelIndexKey, 0); }

void GameFlow::SetLevelIndex(int32_t value) { StoredPreferences::SetInt(kLevelIndexKey, value); }

int32_t GameFlow::RaceLevelIndex() { return DailyChallenge::Active() ? DailyChallenge::kLevelIndex : LevelIndex(); }
