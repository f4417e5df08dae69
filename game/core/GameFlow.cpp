#include "game/core/GameFlow.h"

#include "platform/core/Log.h"
#include "platform/prefs/StoredPreferences.h"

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

int32_t GameFlow::LevelIndex() { return StoredPreferences::GetInt(kLevelIndexKey, 0); }

void GameFlow::SetLevelIndex(int32_t value) { StoredPreferences::SetInt(kLevelIndexKey, value); }
