#pragma once
// The ghost of the player's best run of a level: it records the player's racer in every race
// (distance along the path and monster type, ten samples a second of game time), keeps the
// fastest win of each level as a ghost file (GhostFile.h) and, when the level is raced again,
// runs the kept win beside the racer as a translucent copy of the recorded monster's model.
// The copies are authored under the ghost's object, one per form of every type and a neutral
// figure, like the racer's own; the ghost shows the form the racer has of that type.
//
// The ghost only looks: it has no collider, no follower and no tag, draws from no random stream,
// makes no object during a race and is placed by its own clock, so the computer racers, the game's random stream and
// the outcome are the same with it, without it, or with ghosts turned off ("Ghost" in the stored preferences: 0 or
// absent shows it). A win is judged once, when the race ends: its time against the kept one, read by the winning
// screen's words (BestRunText).
#include <cstdint>
#include <optional>

#include "game/persistence/GhostFile.h"
#include "game/race/MonsterCollections.h"
#include "platform/core/Component.h"

class PathCreator;
class PlayerBehavior;

class GhostRacer : public Behaviour {
  MR_OBJECT(GhostRacer, Behaviour)
 public:
  static constexpr const char* kGhostKey = "Ghost";
  /// The translucent copies of every form of every type, in the racer's order.
  MonsterObjects m_GhostForms;
  /// The translucent neutral figure: the racer before its first switch, and a type without a copy.
  Handle<SceneObject> m_GhostStickMan;

  static void Reflect(Reflector& r);
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPhysicsStep() override;

  /// The ghost racer of the scene, if any.
  static GhostRacer* Active();
  /// Whether the stored preferences show ghosts.
  static bool GhostsShown();
  static void SetGhostsShown(bool i_Shown);

  /// The kept run of the level loaded now, if there is one.
  const std::optional<GhostRun>& Best() const { return m_Best; }
  /// Game seconds since the race started.
  float RaceTime() const { return m_Time; }
  /// The ghost's distance along the path now.
  float GhostDistance() const { return m_Best ? m_Best->DistanceAt(m_Time) : 0.0f; }
  /// The figure shown now, or null (no ghost, ghosts off, or before the race).
  SceneObject* ShownFigure() const { return m_Shown.Get(); }
  /// The run recorded so far in this race.
  const GhostRun& Recording() const { return m_Recording; }

  struct Verdict {
    bool judged = false;   ///< the race was won and judged
    bool hadBest = false;  ///< a kept run existed to compare with
    bool newBest = false;  ///< this win replaced it (or was the first)
    float seconds = 0;     ///< this win's time
    float delta = 0;       ///< this win's time minus the kept one (negative: faster)
  };
  /// Judges the win that just happened (once per race; later calls return the same verdict).
  const Verdict& JudgeWin();
  const Verdict& LastVerdict() const { return m_Verdict; }

 private:
  void LoadBest();
  void BeginRace();
  void OnStateChange();
  void Sample(float i_PrevTime, float i_PrevDistance, float i_Time, float i_Distance);
  int32_t ShownType(const PlayerBehavior& i_Player) const;
  SceneObject* FigureFor(int32_t i_Type);
  void PlaceGhost();
  void HideFigures();

  std::optional<GhostRun> m_Best;
  /// The level whose file m_Best was read from; -1 before the first read.
  int32_t m_BestLevel = -1;
  GhostRun m_Recording;
  Verdict m_Verdict;
  float m_Time = 0;
  float m_LastDistance = 0;
  bool m_Racing = false;
  bool m_TooLong = false;
  bool m_Subscribed = false;
  Handle<PlayerBehavior> m_Player;
  Handle<PathCreator> m_Path;
  Handle<SceneObject> m_Shown;
};
