// The pause panel of a race, driven through the pointer and the keyboard: what opens it, that
// time and sound stand still while it shows, what each of its buttons does, and that none of it
// changes the stored progress.
#include "game/core/Texts.h"
#include "game/effects/HapticManager.h"
#include "game/ui/FeedbackPopup.h"
#include "game/race/EnemyBehavior.h"
#include "game/ui/PauseMenu.h"
#include "platform/audio/Audio.h"
#include "platform/core/Time.h"
#include "tests/e2e/GameSession.h"

namespace {
struct Progress {
  int level, progress;
  bool operator==(const Progress&) const = default;
};
}  // namespace

class PauseMenuTest : public GameSession {
 protected:
  void StartRace() {
    PlayFromTitle();
    Frames(40);
  }
  bool Open() const { return PauseMenu::Active() && PauseMenu::Active()->IsOpen(); }
  void PressEscape() {
    engine.input().QueueKey(Key::Escape, true);
    Frame();
    engine.input().QueueKey(Key::Escape, false);
    Frame();
  }
  Progress Stored() {
    PreferencesStore& prefs = engine.Get<PreferencesStore>();
    return {prefs.GetInt("LevelIndex", -1), prefs.GetInt("level_progress", -1)};
  }
};

TEST_F(PauseMenuTest, TheButtonEscapeAndALostFocusOpenItAndTimeAndSoundStandStill) {
  StartRace();
  const float scale = Time::timeScale();
  enum Opener { kButton, kEscape, kFocus };
  for (Opener opener : {kButton, kEscape, kFocus}) {
    SCOPED_TRACE(int(opener));
    ASSERT_FALSE(Open());
    if (opener == kButton) {
      ASSERT_TRUE(Click("Pause"));
    }
    if (opener == kEscape) PressEscape();
    if (opener == kFocus) {
      engine.SetApplicationPaused(true);
      Frame();
      engine.SetApplicationPaused(false);
    }
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_TRUE(Audio::IsPaused());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    const float player = Player()->Follower()->distanceTravelled;
    const float rival = Manager()->CurrentLevel->Enemies[0]->Follower()->distanceTravelled;
    const float gameTime = Time::time();
    Frames(90);
    EXPECT_EQ(Player()->Follower()->distanceTravelled, player);
    EXPECT_EQ(Manager()->CurrentLevel->Enemies[0]->Follower()->distanceTravelled, rival);
    EXPECT_EQ(Time::time(), gameTime);
    EXPECT_EQ(Manager()->GameState(), GameStates::Playing);

    // Resume (or Escape again) goes on where it stood.
    if (opener == kEscape) {
      PressEscape();
    } else {
      ASSERT_TRUE(Click("Resume"));
    }
    EXPECT_FALSE(Open());
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_FALSE(Audio::IsPaused());
    EXPECT_NEAR(Time::timeScale(), scale, 0.2f);
    Frames(20);
    EXPECT_GT(Player()->Follower()->distanceTravelled, player);
  }
}

TEST_F(PauseMenuTest, EachButtonDoesWhatItSaysAndTheProgressStaysAsItWas) {
  StartRace();
  const Progress before = Stored();
  PreferencesStore& prefs = engine.Get<PreferencesStore>();

  ASSERT_TRUE(Click("Pause"));
  const int sound = prefs.GetInt("Sound", 0), vib = prefs.GetInt("Vib", 0);
  ASSERT_TRUE(Click("PauseSound"));
  EXPECT_NE(prefs.GetInt("Sound", 0), sound);
  EXPECT_EQ(Audio::IsMuted(), prefs.GetInt("Sound", 0) != 0);
  ASSERT_TRUE(Click("PauseVibration"));
  EXPECT_NE(prefs.GetInt("Vib", 0), vib);
  ASSERT_TRUE(Click("PauseSound"));  // sound on again for the rest
  EXPECT_FALSE(Audio::IsMuted());

  // The gallery opens over the panel; its Back returns to it.
  ASSERT_TRUE(Click("PauseGallery"));
  Frames(2);
  EXPECT_TRUE(Shown("GalleryPanel"));
  ASSERT_TRUE(Click("CloseGallery"));
  EXPECT_FALSE(Shown("GalleryPanel"));
  EXPECT_TRUE(Open());

  // Restart: the same level again from its start, running, with time and sound going.
  ASSERT_TRUE(Click("Restart"));
  ASSERT_TRUE(RunUntil([&] { return Manager() && Manager()->GameState() == GameStates::Playing; }, 60));
  Frames(5);
  EXPECT_FALSE(Open());
  EXPECT_FALSE(Audio::IsPaused());
  EXPECT_GT(Time::timeScale(), 0.0f);
  EXPECT_LT(Player()->Follower()->distanceTravelled, 5.0f);
  EXPECT_EQ(Stored(), before);

  // Home: the title screen.
  Frames(30);
  ASSERT_TRUE(Click("Pause"));
  ASSERT_TRUE(Click("PauseHome"));
  ASSERT_TRUE(RunUntil([&] { return Manager() && Shown("IdleScreen"); }, 60));
  EXPECT_EQ(Manager()->GameState(), GameStates::Idle);
  EXPECT_FALSE(Audio::IsPaused());
  EXPECT_GT(Time::timeScale(), 0.0f);
  EXPECT_EQ(Stored(), before);

  // Outside a race nothing opens it.
  PressEscape();
  EXPECT_FALSE(Open());
}

TEST_F(PauseMenuTest, TheEndScreensGoHome) {
  for (bool win : {true, false}) {
    SCOPED_TRACE(win);
    StartRace();
    if (win) Manager()->LevelCompleted();
    else Manager()->LevelFailed();
    Frames(60);
    PressEscape();
    EXPECT_FALSE(Open()) << "no pause panel over an end screen";
    ASSERT_TRUE(Click("Home"));
    ASSERT_TRUE(RunUntil([&] { return Manager() && Shown("IdleScreen"); }, 60));
    EXPECT_EQ(Manager()->GameState(), GameStates::Idle);
  }
}

// The language button goes through the six languages in a round, relabels what shows at once
// (the panel's own buttons and the race's level caption behind it), stores the choice, and
// leaves the race and the stored progress as they were.
TEST_F(PauseMenuTest, TheLanguageButtonRelabelsEveryShownTextAndStoresTheChoice) {
  StartRace();
  ASSERT_TRUE(Click("Pause"));
  ASSERT_TRUE(Open());
  const Progress before = Stored();
  const double gameTime = engine.time();
  struct Step {
    const char* language;
    const char* resume;
    const char* title;
    const char* level;
    const char* button;
  } steps[] = {
      {"es", "Continuar", "Pausa", "Nivel 1", "Idioma: Espa\xC3\xB1ol"},
      {"fr", "Reprendre", "Pause", "Niveau 1",
       "Langue\xC2\xA0: Fran\xC3\xA7"
       "ais"},
      {"de", "Weiter", "Pause", "Level 1", "Sprache: Deutsch"},
      {"it", "Riprendi", "Pausa", "Livello 1", "Lingua: Italiano"},
      {"pt-BR", "Continuar", "Pausado", "Fase 1", "Idioma: Portugu\xC3\xAAs"},
      {"en", "Resume", "Paused", "Level 1", "Language: English"},
  };
  ASSERT_EQ(TextOf("ResumeLabel"), "Resume");
  for (const Step& s : steps) {
    SCOPED_TRACE(s.language);
    ASSERT_TRUE(Click("Language"));
    EXPECT_EQ(Texts::Language(), s.language);
    EXPECT_EQ(TextOf("ResumeLabel"), s.resume);
    EXPECT_EQ(TextOf("PauseTitle"), s.title);
    EXPECT_EQ(TextOf("InGameLevelText"), s.level);
    EXPECT_EQ(TextOf("LanguageLabel"), s.button);
    EXPECT_EQ(engine.Get<PreferencesStore>().GetString("Language"), s.language);
    EXPECT_TRUE(Open());
  }
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(engine.time(), gameTime) << "the race stays paused";
  // A text the game fills in later comes in the language chosen.
  ASSERT_TRUE(Click("Language"));
  ASSERT_TRUE(Click("Resume"));
  FeedbackPopup* popup = engine.FindFirstObjectOfType<FeedbackPopup>();
  ASSERT_NE(popup, nullptr);
  popup->ShowWrong();
  EXPECT_EQ(popup->Shown(), "\xC2\xA1Monstruo equivocado!");
}

// The sound and vibration toggles say ON or OFF beside their pictures, in the player's language:
// as stored at the start, again after each tap, and again when the language changes.
TEST_F(PauseMenuTest, TheTogglesWordsFollowTheirPicturesInThePlayersLanguage) {
  engine.Get<PreferencesStore>().SetInt("Sound", 1);  // stored off
  ASSERT_TRUE(engine.Get<EngineScenes>().LoadSceneNow(0));
  ASSERT_TRUE(RunUntil([&] { return engine.Get<EngineScenes>().activeSceneIndex() == 1 && Manager(); }, 30));
  Frames(3);
  EXPECT_EQ(TextOf("SoundWord"), "OFF");
  EXPECT_EQ(TextOf("VibrationWord"), "ON");
  ASSERT_TRUE(Click("Play"));
  Frames(40);
  ASSERT_TRUE(Click("Pause"));
  ASSERT_TRUE(Open());
  Frame();  // the panel's toggles show the stored state from their first frame on
  EXPECT_EQ(TextOf("PauseSoundWord"), "OFF");
  EXPECT_EQ(TextOf("PauseVibrationWord"), "ON");
  struct Step {
    const char* tap;  // the toggle tapped, then the language chosen
    const char* language;
    const char* sound;
    const char* vibration;
  };
  static constexpr Step kSteps[] = {{"PauseSound", "en", "ON", "ON"},
                                    {nullptr, "fr", "OUI", "OUI"},
                                    {"PauseVibration", "fr", "OUI", "NON"},
                                    {nullptr, "pt-BR", "SIM", "N\xC3\x83O"},
                                    {"PauseSound", "de", "AUS", "AUS"}};
  for (const Step& s : kSteps) {
    SCOPED_TRACE(std::string(s.tap ? s.tap : "-") + " " + s.language);
    if (s.tap) {
      ASSERT_TRUE(Click(s.tap));
    }
    ASSERT_TRUE(Texts::Use(s.language));
    Frame();  // a word follows its picture by the next frame
    EXPECT_EQ(TextOf("PauseSoundWord"), s.sound);
    EXPECT_EQ(TextOf("PauseVibrationWord"), s.vibration);
  }
  EXPECT_NE(engine.Get<PreferencesStore>().GetInt("Sound", 0), 0) << "stored off again";
  EXPECT_NE(engine.Get<PreferencesStore>().GetInt("Vib", 0), 0);
}
