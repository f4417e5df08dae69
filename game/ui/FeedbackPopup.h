#pragma once
// A word above the player's racer that says what a tap or a block did ("Good!", "Wrong
// monster!", "Blocked!"), popping in and fading after a moment of real time (slow motion does
// not stretch it), and a short red flash of the screen when an obstacle holds the racer. It
// listens while its object is active (the in-game screen).
#include <string>

#include "platform/core/Component.h"
#include "platform/graphics/Rendering.h"
#include "platform/ui/Graphic.h"

class FeedbackPopup : public Behaviour {
  MR_OBJECT(FeedbackPopup, Behaviour)
 public:
  Color GoodColor{0.45f, 1.0f, 0.45f, 1};
  Color WrongColor{1.0f, 0.45f, 0.35f, 1};
  Color ObstacleColor{1.0f, 0.8f, 0.3f, 1};
  /// Seconds of real time the word stays.
  float ShowSeconds = 0.9f;
  /// Seconds of real time the flash takes to fade.
  float FlashSeconds = 0.3f;
  /// Screen distance from the racer's model to the word, in pixels of a 960-high screen.
  float RaiseBy = 190;
  Handle<Text> m_Word;
  Handle<Image> m_Flash;

  static void Reflect(Reflector& r);
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  void ShowGood();
  void ShowWrong();
  void ShowObstacle();
  /// The word shown now, "" when none.
  std::string Shown() const;

 private:
  void Show(const std::string& i_Word, Color i_Color);
  void Place();
  double m_WordSince = -1, m_FlashSince = -1;
  // The camera found when the word appeared: finding it is a walk over every object, too dear
  // for each frame of the word's short life.
  Handle<Camera> m_Camera;
};
