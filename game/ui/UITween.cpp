/*
 * Plays the authored entrance of an interface element: a slide, a scaling and a colour change,
 * each optional. OnCreate stores the resting position, OnEnable puts the element at its start
 * values and launches the chosen tweens, and Configure gives each the same loops, ease, delay and
 * completion step. Disabling the element stops its transform tweens.
 */
#include "game/ui/UITween.h"

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiTweens.h"

void UITween::Reflect(Reflector& r) {
  r.Field("DoOnEnable", &UITween::DoOnEnable)
      .Field("KillOnEnable", &UITween::KillOnEnable)
      .Field("DisableOnComplete", &UITween::DisableOnComplete)
      .Field("OnEnableSetAsLastSibling", &UITween::OnEnableSetAsLastSibling)
      .Field("DoPosition", &UITween::DoPosition)
      .Field("DoScale", &UITween::DoScale)
      .Field("DoColor", &UITween::DoColor)
      .Field("Delay", &UITween::Delay)
      .Field("Durration", &UITween::Durration)
      .Field("Loop", &UITween::Loop)
      .Field("LoopType", &UITween::LoopType)
      .Field("EaseType", &UITween::EaseType)
      .Field("InitialScale", &UITween::InitialScale)
      .Field("TargetScale", &UITween::TargetScale)
      .Field("StartPosition", &UITween::StartPosition)
      .Field("StartColor", &UITween::StartColor)
      .Field("EndColor", &UITween::EndColor);
}

void UITween::OnCreate() {
  m_RectTransform = GetComponent<RectTransform>();
  // Read once, before any slide moves the element; every later slide ends here, even if an earlier
  // one was cut short.
  if (m_RectTransform) m_InitialPosition = m_RectTransform->anchoredPosition3D();
  else Log::Error("UITween: " + sceneObject().Name() + " has no RectTransform; it will not slide", this);
  m_Image = GetComponent<Image>();
}

void UITween::OnEnable() {
  if (OnEnableSetAsLastSibling) transform().SetAsLastSibling();
  // Has to come before the tweens are started, or it would kill the new ones.
  if (KillOnEnable) KillTransformTweens();
  if (!DoOnEnable) return;
  if (DoPosition) TweenMove();
  if (DoScale) TweenScaleToOne();
  if (DoColor) TweenColor();
}

void UITween::OnDisable() { KillTransformTweens(); }

void UITween::KillTransformTweens() {
  // The slide is started on the RectTransform and the scaling on the transform, so both targets
  // are cleared. The colour tween's target is the image; TweenColor clears that one itself.
  if (RectTransform* rect = m_RectTransform.Get()) Tweens::Kill(rect);
  Tweens::Kill(&transform());
}

void UITween::TweenMove() {
  RectTransform* rect = m_RectTransform.Get();
  if (!rect) return;
  const Screen& screen = this->screen();
  // StartPosition is an offset in screen sizes from the resting place: x = -1 on a 1080 wide
  // screen with a resting x of 40 starts at -1040. The depth is not shifted.
  rect->SetAnchoredPosition3D({StartPosition.x * float(screen.width) + m_InitialPosition.x,
                               StartPosition.y * float(screen.height) + m_InitialPosition.y, m_InitialPosition.z});
  Tween tween = Tweens::AnchorPos3D(rect, m_InitialPosition, Durration);
  Configure(tween);
}

void UITween::TweenScaleToOne() {
  // Set at once and not by the tween, so the element already has its initial scale while Delay
  // runs.
  transform().SetLocalScale(InitialScale);
  Tween tween = Tweens::Scale(&transform(), TargetScale, Durration);
  Configure(tween);
}

void UITween::TweenColor() {
  Image* image = m_Image.Get();
  if (!image) return;
  Tweens::Kill(image);
  image->color = StartColor;
  Tween tween = Tweens::ImageColor(image, EndColor, Durration);
  Configure(tween);
}

void UITween::Configure(Tween& tween) {
  // The callback holds a handle instead of the bare pointer and does nothing if the component is
  // gone by the time the tween ends.
  const Handle<UITween> self(this);
  tween.SetLoops(Loop, LoopType).SetEase(EaseType).SetDelay(Delay).OnComplete([self] {
    if (UITween* t = self.Get()) t->OnTweenComplete();
  });
}

void UITween::OnTweenComplete() {
  // Each tween carries this step, so with several running the first to complete switches the
  // object off.
  if (DisableOnComplete) sceneObject().SetActive(false);
}
