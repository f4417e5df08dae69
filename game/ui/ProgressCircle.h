#pragma once
// A radially filled image that shows a progress value in [0, 1], with an optional value text.
// The end test reads the image's fill before the new value is applied: the value that fills
// the circle is still shown (with an update callback), and the completion callback comes with
// the next update after it. From then on the circle stays full until it is initialised again.
//
// Authored parts: descendants "FillBackground" (the filled Image) and "Units" (a Text).
#include "platform/core/Component.h"
#include "platform/base/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Multicast.h"

class ProgressCircle : public Behaviour {
  MR_OBJECT(ProgressCircle, Behaviour)
 public:
  Multicast<> OnUpdate;
  Multicast<> OnComplete;
  Color mainColor;
  bool displayUnits = false;
  bool percentMode = false;
  Color unitsColor;

  static void Reflect(Reflector& r);
  void OnCreate() override;
  /// The first-frame step initialises the circle.
  void OnStart() override { Init(); }

  float fillValue() const { return m_fFillValue; }
  /// Clamps to [0, 1], stores and refreshes the display.
  void SetFillValue(float value);
  /// Colours, text visibility, an empty fill; allows completion again.
  void Init();
  bool IsCompleted() const { return m_bIsCompleted; }

 private:
  void UpdateDisplay();

  Handle<Image> m_iFillImage;
  Handle<Text> m_txtUnits;
  bool m_bIsCompleted = false;
  float m_fFillValue = 0;
};
