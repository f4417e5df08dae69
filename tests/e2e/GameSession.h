#pragma once
// A whole-game session on the shipped content: a fresh data folder (stored preferences,
// analytics log) in a temporary directory, the content folder of the source tree, its scenes
// registered by build index, and a pointer that clicks interface elements where they are
// drawn. Every SDK and the analytics' shared state start afresh.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/analytics/OrvaneAnalytics.h"
#include "game/core/Texts.h"
#include "game/flow/GameManager.h"
#include "game/level/Ground.h"
#include "game/level/LevelGenerator.h"
#include "game/race/MonsterButton.h"
#include "game/race/PlayerBehavior.h"
#include "platform/data/Assets.h"
#include "platform/graphics/Rendering.h"
#include "platform/data/DataFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/base/Random.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/StoredPreferences.h"
#include "platform/sdk/Sdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

/// The data folder first, so the engine made after it never sees another one.
struct TempDataFolder {
  std::filesystem::path path;
  TempDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mr_e2e_XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
    DataFolder::SetPath(path);
  }
  ~TempDataFolder() {
    DataFolder::Reset();
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

class GameSession : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  void SetUp() override {
    ASSERT_FALSE(data.path.empty());
    engine.Get<PreferencesStore>().SetFile(data.path / "prefs.json");
    Sdk::ResetAll();
    OrvaneAnalytics::ResetShared();
    Random::InitState(20240611);
    ContentFolder::SetPath(MR_CONTENT_SOURCE);
    Texts::Reset();  // every session starts in English, whatever the one before chose
    engine.Get<AssetRegistry>().Reindex();
    ASSERT_EQ(SceneFile::RegisterContentScenes(engine, MR_CONTENT_SOURCE), 2);
    // A player who has had the first race's lessons, unless the test is about them.
    if (!Untaught()) engine.Get<PreferencesStore>().SetInt("GuidedSwitches", 3);
  }
  /// True for a session that starts with a profile the first race still teaches.
  virtual bool Untaught() const { return false; }

  /// The game started from its first scene and Play tapped on its title: the level is played.
  void PlayFromTitle() {
    ASSERT_TRUE(engine.Get<EngineScenes>().LoadSceneNow(0));
    ASSERT_TRUE(RunUntil([&] { return engine.Get<EngineScenes>().activeSceneIndex() == 1 && Manager(); }, 30));
    Frames(3);
    ASSERT_TRUE(Click("Play"));
    ASSERT_EQ(Manager()->GameState(), GameStates::Playing);
  }
  void TearDown() override {
    Texts::Reset();
    Sdk::ResetAll();
    OrvaneAnalytics::ResetShared();
  }

  void Frame() { engine.RunFrame(kFrame); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  /// Runs frames until the condition holds; false when it still does not after `limit` frames.
  template <class F>
  bool RunUntil(F condition, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      Frame();
    }
    return condition();
  }

  GameManager* Manager() const { return GameManager::Instance(); }
  LevelGenerator* Generator() const { return engine.FindFirstObjectOfType<LevelGenerator>(); }
  PlayerBehavior* Player() const {
    GameManager* m = Manager();
    Level* level = m ? m->CurrentLevel.Get() : nullptr;
    return level ? level->Player.Get() : nullptr;
  }
  bool Shown(const char* name) const { return engine.FindObject(name) != nullptr; }
  /// The colour of a type's figure: the body of the player's first form of it in the game
  /// scene (transparent when there is none).
  Color FigureColour(MonsterType type) const {
    const char* name = DescribeEnum(static_cast<MonsterType*>(nullptr))->NameOf(int32_t(type));
    const std::string model = std::string(name ? name : "?") + "Form0";
    for (const MeshRenderer* part : engine.FindObjectsOfType<MeshRenderer>(true)) {
      const Transform* parent = part->transform().parent();
      if (part->sceneObject().Name() == "Body" && parent && parent->sceneObject().Name() == model) return part->color;
    }
    return Color{0, 0, 0, 0};
  }
  std::string TextOf(const char* name) const {
    SceneObject* o = engine.FindObject(name);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text : "<no text " + std::string(name) + ">";
  }

  /// A press and release at the centre of the element, as a finger would; false when the
  /// element is not shown.
  bool Click(const SceneObject* target) {
    const RectTransform* rect = target ? target->GetComponent<RectTransform>() : nullptr;
    if (!rect || !target->activeInHierarchy()) return false;
    const Vector2 at = rect->GetWorldRect().Center();
    engine.input().QueuePointerDown(at);
    engine.input().QueuePointerUp(at);
    Frame();
    return true;
  }
  bool Click(const char* name) { return Click(engine.FindObject(name)); }

  /// Clicks the switch-panel button of a monster type; false when there is none.
  bool ClickMonster(MonsterType type) {
    for (MonsterButton* b : engine.FindObjectsOfType<MonsterButton>())
      if (b->SelectedType() == type && !b->sceneObject().IsDestroyRequested()) return Click(&b->sceneObject());
    return false;
  }

  /// Start-up scene, then the game scene with its first level loaded.
  void StartGame() {
    ASSERT_TRUE(engine.Get<EngineScenes>().LoadSceneNow(0));
    ASSERT_TRUE(RunUntil([&] { return engine.Get<EngineScenes>().activeSceneIndex() == 1 && Manager(); }, 30));
    Frames(3);
  }
  bool Playing() const { return Manager() && Manager()->GameState() == GameStates::Playing; }
  /// Taps the monster of the block ahead until the race ends; false when it has not ended
  /// within the frames.
  bool RaceMatching(int frames = 20000) {
    for (int i = 0; i < frames && Playing(); ++i) {
      const float z = Player()->transform().position().z + 1.0f;
      for (const Handle<Ground>& h : Generator()->InstantiatedBlocks()) {
        const Ground* g = h.Get();
        if (!g || !g->Collider || g->Collider->bounds().Max().z <= z) continue;
        if (g->BlockMonsterType != MonsterType::None && Player()->MonsterType != g->BlockMonsterType)
          ClickMonster(g->BlockMonsterType);
        break;
      }
      Frame();
    }
    return !Playing();
  }

  /// Error lines other than the race's debug reports (the distance run at the finish and the
  /// winning screen's progress figures, which the game writes at error level on purpose).
  static std::vector<std::string> UnexpectedErrors(const LogCapture& cap) {
    static constexpr const char* kReports[] = {"Current Level ", "Monster type to unlock ", "Previous Progress ",
                                               "Current Progress "};
    std::vector<std::string> out;
    for (const std::string& text : cap.Texts(LogLevel::Error)) {
      bool report = false;
      for (const char* prefix : kReports) report = report || text.rfind(prefix, 0) == 0;
      char* end = nullptr;
      std::strtod(text.c_str(), &end);
      report = report || (!text.empty() && end == text.c_str() + text.size());
      if (!report) out.push_back(text);
    }
    return out;
  }

  TempDataFolder data;
  Engine engine;
};
