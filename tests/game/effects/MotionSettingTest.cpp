// The motion setting: the player's stored choice wins; without one the system's wish decides
// (the browser's prefers-reduced-motion), and the desktop, which reports none, keeps motion on.
#include <gtest/gtest.h>

#include <optional>

#include "game/effects/Juice.h"
#include "platform/core/Engine.h"
#include "platform/prefs/StoredPreferences.h"

TEST(MotionSetting, TheStoredChoiceWinsOverTheSystemsWishWhichDecidesWithoutOne) {
  struct Case {
    std::optional<int> stored;
    bool systemReduces;
    bool allowed;
  } cases[] = {{std::nullopt, false, true},
               {std::nullopt, true, false},
               {0, true, true},
               {0, false, true},
               {1, false, false},
               {1, true, false}};
  Engine engine;
  PreferencesStore& prefs = engine.Get<PreferencesStore>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or(-1));
    SCOPED_TRACE(c.systemReduces);
    prefs.DeleteKey(Juice::kReducedMotionKey);
    if (c.stored) prefs.SetInt(Juice::kReducedMotionKey, *c.stored);
    Juice::SetSystemPrefersReducedMotion(c.systemReduces);
    Juice::SetMotionAllowed(!c.allowed);
    Juice::ApplyStoredMotionSetting();
    EXPECT_EQ(Juice::MotionAllowed(), c.allowed);
  }
  // The pause panel's choice is stored and holds whatever the system says.
  Juice::SetSystemPrefersReducedMotion(true);
  Juice::StoreMotionAllowed(true);
  EXPECT_EQ(prefs.GetInt(Juice::kReducedMotionKey, -1), 0);
  Juice::SetMotionAllowed(false);
  Juice::ApplyStoredMotionSetting();
  EXPECT_TRUE(Juice::MotionAllowed());
  Juice::StoreMotionAllowed(false);
  EXPECT_EQ(prefs.GetInt(Juice::kReducedMotionKey, -1), 1);
  EXPECT_FALSE(Juice::MotionAllowed());
  prefs.DeleteKey(Juice::kReducedMotionKey);
  Juice::SetSystemPrefersReducedMotion(false);
  Juice::SetMotionAllowed(true);
}
