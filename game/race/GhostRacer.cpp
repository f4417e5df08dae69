/*
 * Records the player's run and plays the best stored run back as a ghost on the same path.
 * LoadBest fetches the stored run of the level, BeginRace starts a new recording, each physics
 * step adds samples and moves the ghost, and JudgeWin compares the times and saves a better run.
 * m_Time is the clock for both recording and playback, and m_Racing gates them. Sample k stands
 * for the time k x kSampleSeconds, so distances and types must grow in pairs without gaps.
 */
#include "game/race/GhostRacer.h"

#include <cmath>

#include "game/core/GameFlow.h"
#include "game/core/Level.h"
#include "game/race/PathFollower.h"
#include "game/race/PlayerBehavior.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/DataFolder.h"
#include "platform/path/PathCreator.h"
#include "platform/prefs/StoredPreferences.h"

namespace {
GhostRacer* g_Active = nullptr;
// A step's clock may land a hair before a sample's time; the sample still belongs to it.
constexpr float kTimeSlack = 1e-4f;
}  // namespace

void GhostRacer::Reflect(Reflector& r) {
  r.Field("m_GhostForms", &GhostRacer::m_GhostForms, FieldFlags::Authored)
      .Field("m_GhostStickMan", &GhostRacer::m_GhostStickMan, FieldFlags::Authored);
}

GhostRacer* GhostRacer::Active() { return g_Active; }

// The stored value is inverted: 0 means shown, so ghosts appear when nothing has been stored yet.
bool GhostRacer::GhostsShown() { return StoredPreferences::GetInt(kGhostKey, 0) == 0; }

void GhostRacer::SetGhostsShown(bool i_Shown) {
  StoredPreferences::SetInt(kGhostKey, i_Shown ? 0 : 1);
  // Applies the setting at once, also in the middle of a race.
  if (GhostRacer* ghost = Active()) ghost->PlaceGhost();
}

void GhostRacer::OnEnable() {
  g_Active = this;
  // Keeps a repeated enable from subscribing the handlers twice.
  if (m_Subscribed) return;
  GameFlow::OnLevelLoaded.Add(this, &GhostRacer::LoadBest);
  GameFlow::OnLevelStarted.Add(this, &GhostRacer::BeginRace);
  GameFlow::OnGameStateChange.Add(this, &GhostRacer::OnStateChange);
  m_Subscribed = true;
}

void GhostRacer::OnDisable() {
  // Another ghost enabled later may hold the slot by now and must keep it.
  if (g_Active == this) g_Active = nullptr;
  if (!m_Subscribed) return;
  GameFlow::OnLevelLoaded.Remove(this, &GhostRacer::LoadBest);
  GameFlow::OnLevelStarted.Remove(this, &GhostRacer::BeginRace);
  GameFlow::OnGameStateChange.Remove(this, &GhostRacer::OnStateChange);
  m_Subscribed = false;
}

void GhostRacer::OnDestroy() { OnDisable(); }

void GhostRacer::LoadBest() {
  m_Racing = false;
  m_Time = 0;
  m_Verdict = {};
  HideFigures();
  // Remembers which level m_Best belongs to, so BeginRace can tell when it has to load again.
  m_BestLevel = GameFlow::LevelIndex();
  m_Best = GhostFile::Load(DataFolder::Path(), m_BestLevel);
}

void GhostRacer::BeginRace() {
  GameFlow* flow = GameFlow::Instance();
  Level* level = flow ? flow->PlayedLevel() : nullptr;
  PlayerBehavior* player = level ? level->Player.Get() : nullptr;
  PathFollower* follower = player ? player->Follower() : nullptr;
  m_Player = player;
  m_Path = follower ? follower->pathCreator.Get() : nullptr;
  // Read once per level: a file that cannot be used says so once.
  if (m_BestLevel != GameFlow::LevelIndex()) LoadBest();
  m_Recording = {};
  m_Recording.level = GameFlow::LevelIndex();
  m_Verdict = {};
  m_Time = 0;
  m_TooLong = false;
  m_Racing = player && follower;
  if (!m_Racing) return;
  m_LastDistance = follower->distanceTravelled;
  // Sample 0, at time 0. Sample takes the next index from the list's size, so this entry has to
  // exist before the first step.
  m_Recording.distances.push_back(m_LastDistance);
  m_Recording.types.push_back(ShownType(*player));
  PlaceGhost();
}

void GhostRacer::OnStateChange() {
  const GameFlow* flow = GameFlow::Instance();
  if (!flow) return;
  if (flow->GameState() == GameStates::GameComplete) JudgeWin();
  else if (flow->GameState() == GameStates::GameOver) {
    // A lost race is dropped without a verdict, and nothing is saved.
    m_Racing = false;
    HideFigures();
  }
}

void GhostRacer::OnPhysicsStep() {
  const GameFlow* flow = GameFlow::Instance();
  if (!m_Racing || !flow || flow->GameState() != GameStates::Playing) return;
  const PlayerBehavior* player = m_Player.Get();
  const PathFollower* follower = player ? player->Follower() : nullptr;
  if (!follower) return;
  // The clock before and after the step, with the distances at both, lets Sample place a sample
  // that falls between two steps.
  const float before = m_Time;
  m_Time += Time::fixedDeltaTime();
  Sample(before, m_LastDistance, m_Time, follower->distanceTravelled);
  m_LastDistance = follower->distanceTravelled;
  PlaceGhost();
}

// Adds each sample that has come due since the last step, interpolating its distance. For a sample
// due at 1.00 s in a step from 0.99 s to 1.01 s, with distances 10 and 10.4, t is 0.5 and the
// distance 10.2.
void GhostRacer::Sample(float i_PrevTime, float i_PrevDistance, float i_Time, float i_Distance) {
  const PlayerBehavior* player = m_Player.Get();
  // Loops because one step can span several sample times.
  for (;;) {
    const std::size_t k = m_Recording.distances.size();
    const float at = float(k) * GhostRun::kSampleSeconds;
    if (at > i_Time + kTimeSlack) return;
    // Reached only when a further sample is due, so a run that exactly fills the list is not yet
    // too long.
    if (k >= GhostRun::kMaxSamples) {
      m_TooLong = true;
      return;
    }
    const float span = i_Time - i_PrevTime;
    // A step of no length takes the new distance. The clamp covers a sample time that the slack
    // admits just past the step's end.
    const float t = span > 0 ? std::fmin(std::fmax((at - i_PrevTime) / span, 0.0f), 1.0f) : 1.0f;
    // Never below the previous sample, so the recorded run does not go backwards.
    m_Recording.distances.push_back(std::fmax(i_PrevDistance + (i_Distance - i_PrevDistance) * t,
                                              m_Recording.distances.empty() ? 0.0f : m_Recording.distances.back()));
    m_Recording.types.push_back(player ? ShownType(*player) : int32_t(MonsterType::None));
  }
}

// The player's MonsterType alone is not enough: while the stick man or another object is on show,
// None is recorded.
int32_t GhostRacer::ShownType(const PlayerBehavior& i_Player) const {
  const SceneObject* shown = i_Player.ActivatedMonster.Get();
  const Handle<SceneObject>* model = i_Player.Monsters().Find(i_Player.MonsterType);
  if (!shown || !model || model->Get() != shown) return int32_t(MonsterType::None);
  return int32_t(i_Player.MonsterType);
}

const GhostRacer::Verdict& GhostRacer::JudgeWin() {
  // A second call for the same race returns the verdict already reached.
  if (!m_Racing) return m_Verdict;
  m_Racing = false;
  HideFigures();
  m_Verdict.judged = true;
  m_Verdict.seconds = m_Time;
  m_Verdict.hadBest = m_Best.has_value();
  // Negative when the player was faster: 58 s against a best of 60 s gives -2. An equal time is
  // not a new best.
  m_Verdict.delta = m_Best ? m_Time - m_Best->seconds : 0.0f;
  m_Verdict.newBest = !m_Best || m_Time < m_Best->seconds;
  if (!m_Verdict.newBest) return m_Verdict;
  // The verdict stands as set above; only the saving is skipped.
  if (m_TooLong || !(m_Time > 0)) {
    Log::Info("Ghost: a win of " + std::to_string(m_Time) + " s is too long to keep");
    return m_Verdict;
  }
  // The last step's pace carries the racer on to the next sample's time, so the ghost reaches
  // the finish as the racer did.
  const std::size_t k = m_Recording.distances.size();
  if (k < GhostRun::kMaxSamples && k >= 1) {
    const float lastAt = float(k - 1) * GhostRun::kSampleSeconds;
    // The pace runs from the last sample to the finish. If samples were 0.5 s apart, the last at
    // 10.0 s and distance 100, a finish at 10.2 s and 102 gives a pace of 10, and the added sample
    // at 10.5 s gets 102 + 10 x 0.3 = 105. Without time since the last sample, the pace is 0.
    const float pace = m_Time > lastAt ? (m_LastDistance - m_Recording.distances.back()) / (m_Time - lastAt) : 0.0f;
    m_Recording.distances.push_back(m_LastDistance + pace * (float(k) * GhostRun::kSampleSeconds - m_Time));
    m_Recording.types.push_back(m_Recording.types.back());
  }
  m_Recording.seconds = m_Time;
  // The best in memory changes only once the file is saved, so the two stay in step.
  if (GhostFile::Save(DataFolder::Path(), m_Recording)) m_Best = m_Recording;
  return m_Verdict;
}

// Finds the figure by position: the index of the player's current model among its forms of that
// type picks the entry in m_GhostForms. If the current model is the third form, the third ghost
// form is shown. A type without a match, such as a None sample with no table entry, falls back to
// the stick man.
SceneObject* GhostRacer::FigureFor(int32_t i_Type) {
  const PlayerBehavior* player = m_Player.Get();
  const ::MonsterType type = ::MonsterType(i_Type);
  const Handle<SceneObject>* model = player ? player->Monsters().Find(type) : nullptr;
  const MonsterList* forms = player ? player->m_MonstersObjects.Find(type) : nullptr;
  const MonsterList* ghosts = m_GhostForms.Find(type);
  if (model && forms && ghosts) {
    // The form the racer has of that type now.
    for (std::size_t k = 0; k < forms->MonsterListForms.size() && k < ghosts->MonsterListForms.size(); ++k)
      if (forms->MonsterListForms[k].Get() == model->Get())
        if (SceneObject* figure = ghosts->MonsterListForms[k].Get()) return figure;
  }
  return m_GhostStickMan.Get();
}

void GhostRacer::PlaceGhost() {
  const PathCreator* path = m_Path.Get();
  if (!m_Racing || !m_Best || !path || !GhostsShown()) {
    HideFigures();
    return;
  }
  SceneObject* figure = FigureFor(m_Best->TypeAt(m_Time));
  if (!figure) return;
  // Figures are toggled only on a change, which keeps one of them visible at a time.
  if (m_Shown.Get() != figure) {
    if (SceneObject* old = m_Shown.Get()) old->SetActive(false);
    figure->SetActive(true);
    m_Shown = figure;
  }
  // Stop holds the ghost at the path's end, since the sample added after the finish can lie beyond
  // it.
  transform().SetPosition(path->path().PointAtDistance(GhostDistance(), EndOfPathInstruction::Stop));
}

void GhostRacer::HideFigures() {
  if (SceneObject* shown = m_Shown.Get()) shown->SetActive(false);
  // Cleared so that the next PlaceGhost activates the figure again, even if it is the same one.
  m_Shown = nullptr;
}
