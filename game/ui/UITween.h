#pragma once
// An entrance animation that replays every time its interface element becomes active: a
// slide-in from an offset in screen sizes, a grow between two scales and an image colour
// fade, each a tween of the tween engine, running side by side.
//
// The slide-in runs on the rect transform and the grow on the Transform; both are stopped on
// disable, so an element switched off mid-entrance stays where it was and starts over on its
// next activation. The colour fade runs on the image and keeps going while the element is
// off; a new fade replaces a running one, so a fade left over from an earlier activation can
// never complete (and switch the element off) in the middle of the next entrance.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/base/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

class UITween : public Behaviour {
  MR_OBJECT(UITween, Behaviour)
 public:
  bool DoOnEnable = true;
  bool KillOnEnable = false;
  bool DisableOnComplete = false;
  bool OnEnableSetAsLastSibling = false;
  bool DoPosition = true;
  bool DoScale = false;
  bool DoColor = false;
  /// Seconds before each animation starts; the start value shows meanwhile.
  float Delay = 0;
  /// Seconds of one pass of each animation.
  float Durration = 1;
  /// Passes; -1 repeats without end (and never completes).
  int32_t Loop = 1;
  ::LoopType LoopType = ::LoopType::Restart;
  Ease EaseType = Ease::OutQuad;
  Vector3 InitialScale{0.1f, 0.1f, 0.1f};
  Vector3 TargetScale{1, 1, 1};
  /// Slide-in start offset: x in screen widths, y in screen heights; z unused.
  Vector3 StartPosition;
  Color StartColor = Color::White();
  Color EndColor = Color::White();

  static void Reflect(Reflector& r);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Places the element at its start offset and slides it to its rest position.
  void TweenMove();
  /// Sets the local scale to InitialScale and grows it to TargetScale.
  void TweenScaleToOne();
  /// Sets the image colour to StartColor and fades it to EndColor; nothing without an image.
  void TweenColor();
  /// Called once per animation after its last pass: deactivates the element if asked to.
  void OnTweenComplete();

  /// The rest position taken on creation (anchored 3D position).
  Vector3 InitialPosition() const { return m_InitialPosition; }

 private:
  /// Loops, ease, delay and completion callback, the same on every animation.
  void Configure(Tween& tween);
  /// Stops the slide-in and the grow without completing them.
  void KillTransformTweens();

  Vector3 m_InitialPosition;
  Handle<RectTransform> m_RectTransform;
  Handle<Image> m_Image;
};
