#pragma once
// A game session on a fixed day, 2027-01-03, with nothing shared yet and no daily race
// remembered from an earlier test; the day and the share sheet are put back after.
#include <optional>

#include "game/core/DailyChallenge.h"
#include "game/ui/DailyCard.h"
#include "platform/sdk/ShareSheet.h"
#include "tests/e2e/GameSession.h"

class DailySession : public GameSession {
 protected:
  void SetUp() override {
    GameSession::SetUp();
    DailyChallenge::SetToday(DailyChallenge::ParseDate("2027-01-03"));
    ShareSheet::Reset();
    DailyCard::ForgetOutcome();
  }
  void TearDown() override {
    DailyChallenge::End();
    DailyChallenge::SetToday(std::nullopt);
    ShareSheet::Reset();
    GameSession::TearDown();
  }
};
