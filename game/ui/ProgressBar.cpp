/*
 * Drives a slider and an optional text from a clamped progress value. OnCreate() finds the parts
 * and calls Init(), and later values enter through SetFillValue(). Both end in UpdateDisplay(),
 * which either refreshes and raises OnUpdate or, at the end value, raises OnComplete.
 */
#include "game/ui/ProgressBar.h"

#include "game/ui/ProgressParts.h"
#include "game/ui/ProgressValueText.h"

void ProgressBar::Reflect(Reflector& r) {
  r.Field("isReverse", &ProgressBar::isReverse)
      .Field("mainColor", &ProgressBar::mainColor)
      .Field("displayUnits", &ProgressBar::displayUnits)
      .Field("percentMode", &ProgressBar::percentMode)
      .Field("unitsColor", &ProgressBar::unitsColor);
}

void ProgressBar::OnCreate() {
  m_slider = GetComponent<Slider>();
  if (!m_slider) Log::Error("ProgressBar: " + sceneObject().Name() + " has no Slider", this);
  m_iFillImage = ProgressParts::FindPart<Image>(*this, ProgressParts::kFill);
  m_txtUnits = ProgressParts::FindPart<Text>(*this, ProgressParts::kUnits);
  Init();
}

void ProgressBar::Init() {
  ProgressParts::ApplyLook(m_iFillImage.Get(), m_txtUnits.Get(), mainColor, unitsColor, displayUnits);
  const float start = isReverse ? 1.0f : 0.0f;
  if (Slider* slider = m_slider.Get()) slider->SetValue(start);
  m_fFillValue = start;
  // The start value is never the end value, so this refreshes the display and raises OnUpdate, not
  // OnComplete.
  UpdateDisplay();
  m_bIsCompleted = false;
}

void ProgressBar::SetFillValue(float value) {
  if (!ProgressParts::IsNumber(value, *this)) return;
  m_fFillValue = Mathf::Clamp01(value);
  UpdateDisplay();
}

void ProgressBar::UpdateDisplay() {
  const bool atEnd = isReverse ? m_fFillValue <= 0 : m_fFillValue >= 1;
  if (atEnd) {
    if (m_bIsCompleted) return;
    // Set before the callback, so a handler that sets the end value again does not complete twice.
    // Moving back from the end resumes refreshes but leaves the flag set until Init().
    m_bIsCompleted = true;
    OnComplete.Invoke();
    return;
  }
  if (Slider* slider = m_slider.Get()) slider->SetValue(m_fFillValue);
  if (Text* units = m_txtUnits.Get()) units->text = ProgressValueText(m_fFillValue, percentMode);
  OnUpdate.Invoke();
}
