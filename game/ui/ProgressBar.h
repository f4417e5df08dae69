#pragma once
// A slider that shows a progress value in [0, 1] (or counts down from 1 to 0), with an
// optional value text, an update callback after every refresh and a completion callback
// called once when the end is reached. At the end neither the slider nor the text moves, so
// the bar keeps showing the last value before the end.
//
// Authored parts: a Slider on the element, descendants "FillBackground" (an Image) and
// "Units" (a Text), found breadth-first.
#include "platform/core/Component.h"
#include "platform/base/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Multicast.h"
#include "platform/ui/Slider.h"

class ProgressBar : public Behaviour {
  MR_OBJECT(ProgressBar, Behaviour)
 public:
  Multicast<> OnUpdate;
  Multicast<> OnComplete;
  bool isReverse = false;
  Color mainColor;
  bool displayUnits = false;
  bool percentMode = false;
  Color unitsColor;

  static void Reflect(Reflector& r);
  void OnCreate() override;

  float fillValue() const { return m_fFillValue; }
  /// Clamps to [0, 1], stores and refreshes the display.
  void SetFillValue(float value);
  /// Colours, text visibility and the start value (1 reversed, else 0); allows completion again.
  void Init();
  bool IsCompleted() const { return m_bIsCompleted; }

 private:
  void UpdateDisplay();

  Handle<Slider> m_slider;
  Handle<Image> m_iFillImage;
  Handle<Text> m_txtUnits;
  bool m_bIsCompleted = false;
  float m_fFillValue = 0;
};
