#pragma once
// The winning screen's progress towards the next unlock of the unlock table: the next form's
// picture, filled in step with a bar and a percentage that count up from the progress before
// this win to the progress after it; a ray light when this win completes the unlock.
//
// Everything is recomputed on each activation, which happens inside the change to the
// winning state, while the level counter still holds the level just won. The bar measures the
// wins since the previous unlock against the wins the next unlock needs (the first row from
// the start of the game). The first text rounds to nearest (halfway to even); the count-up
// rounds down and may end one step past its target.
#include <cstdint>
#include <vector>

#include "game/progression/LevelProgressData.h"
#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"

class WinningScreen : public Behaviour {
  MR_OBJECT(WinningScreen, Behaviour)
 public:
  /// Runtime: the row of the next unlock and its position in the table.
  LevelProgressData levelProgress;
  int32_t levelProgressIndex = 0;
  /// Runtime: the progress shown now, in percent.
  float previousProgress = 0;
  Handle<SceneObject> Raylight;

  static void Reflect(Reflector& r);
  void OnEnable() override { SetProgressData(); }
  void OnPhysicsStep() override { ProgressAnimation(); }

  /// Computes both progress values from the table and the level counter and fills the screen.
  void SetProgressData();
  /// One step of the count-up: previousProgress grows by the speed times the step length
  /// until it has passed the target.
  void ProgressAnimation();

  /// The progress after this win, in percent (the count-up's target).
  float Progress() const { return m_Progress; }

 private:
  friend struct WinningScreenTestAccess;
  /// False (with an error line for bad data) when there is nothing to measure.
  bool HasNextUnlock(const std::vector<LevelProgressData>& table, int32_t level) const;
  /// Finds the next unlock, computes both values and fills the screen.
  void ShowNextUnlock(const std::vector<LevelProgressData>& table, int32_t level);
  /// Hides the picture and the bar and zeroes both values.
  void ShowNothingToUnlock();
  void ShowProgress(float percent, bool roundDown);

  Handle<Slider> m_ProgressSlider;
  Handle<Image> m_MonsterImage;
  Handle<Image> m_MonsterBGImage;
  Handle<Text> m_ProgressText;
  /// Percent per second of game time.
  float m_ProgressSpeed = 0;
  float m_Progress = 0;
};
