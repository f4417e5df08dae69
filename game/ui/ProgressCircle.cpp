/*
 * Shows a clamped progress value as the fill of an image. The parts are found at creation and
 * Init() empties the circle; afterwards SetFillValue() stores each value and UpdateDisplay()
 * decides between refresh and completion by the fill already on the image.
 */
#include "game/ui/ProgressCircle.h"

#include "game/ui/ProgressParts.h"
#include "game/ui/ProgressValueText.h"

void ProgressCircle::Reflect(Reflector& r) {
  r.Field("mainColor", &ProgressCircle::mainColor)
      .Field("displayUnits", &ProgressCircle::displayUnits)
      .Field("percentMode", &ProgressCircle::percentMode)
      .Field("unitsColor", &ProgressCircle::unitsColor);
}

void ProgressCircle::OnCreate() {
  m_iFillImage = ProgressParts::FindPart<Image>(*this, ProgressParts::kFill);
  m_txtUnits = ProgressParts::FindPart<Text>(*this, ProgressParts::kUnits);
}

void ProgressCircle::Init() {
  ProgressParts::ApplyLook(m_iFillImage.Get(), m_txtUnits.Get(), mainColor, unitsColor, displayUnits);
  // Emptied before UpdateDisplay(), which would otherwise take a full circle for a finished one
  // and skip the refresh.
  if (Image* fill = m_iFillImage.Get()) fill->SetFillAmount(0);
  m_fFillValue = 0;
  UpdateDisplay();
  m_bIsCompleted = false;
}

void ProgressCircle::SetFillValue(float value) {
  if (!ProgressParts::IsNumber(value, *this)) return;
  m_fFillValue = Mathf::Clamp01(value);
  UpdateDisplay();
}

void ProgressCircle::UpdateDisplay() {
  Image* fill = m_iFillImage.Get();
  if (!fill) return;  // reported at creation; there is nothing to show the value on
  // From a fill of 0.6, setting 1 shows 1 and raises OnUpdate. The next call, even with 0.2, finds
  // the image full and raises OnComplete; fillValue() then returns 0.2 while the circle stays
  // full.
  if (fill->fillAmount() < 1) {
    fill->SetFillAmount(m_fFillValue);
    if (Text* units = m_txtUnits.Get()) units->text = ProgressValueText(m_fFillValue, percentMode);
    OnUpdate.Invoke();
    return;
  }
  if (m_bIsCompleted) return;
  m_bIsCompleted = true;
  OnComplete.Invoke();
}
