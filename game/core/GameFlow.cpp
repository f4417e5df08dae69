#include "game/core/GameFlow.h"

#include "platform/core/Log.h"
#include "platform/data/StoredPreferences.h"

namespace {
Handle<Behaviour>& Registered() {
  static Handle<Behaviour> manager;
  return manager;
}
}  // namespace

GameFlow* GameFlow::Instance() {
  if (auto* flow = dynamic_cast<GameFlow*>(Registered().Get())) return flow;
  Log::Error("GameManager is NULL");
  return nullptr;
}

void GameFlow::Register(Behaviour* manager) { Registered() = manager; }

int32_t GameFlow::LevelIndex() {
  const int32_t stored = StoredPreferences::GetInt(kLevelIndexKey, 0);
  if (stored >= 0) return stored;
  static int32_t warned = 0;  // once per bad value, not on every read
  if (stored != warned) Log::Warning("Stored \"LevelIndex\" is " + std::to_string(stored) + ", not a level; starting from 0");
  warned = stored;
  return 0;
}

void GameFlow::SetLevelIndex(int32_t value) { StoredPreferences::SetInt(kLevelIndexKey, value); }
