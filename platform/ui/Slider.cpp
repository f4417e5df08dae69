/*
 * Keeps a value within its limits and shows it by moving the anchors of a fill and a handle
 * rectangle. Changes to the limits or to rounding pass through Set, which clamps, stores, redraws
 * and then notifies.
 */
#include "platform/ui/Slider.h"

#include <cmath>

void Slider::Reflect(Reflector& r) {
  r.Field("fillRect", &Slider::fillRect).Field("handleRect", &Slider::handleRect);
  r.Field("direction", &Slider::direction).Field("interactable", &Slider::interactable);
  r.Field("minValue", &Slider::min_).Field("maxValue", &Slider::max_);
  r.Field("wholeNumbers", &Slider::wholeNumbers_).Field("value", &Slider::value_);
}

float Slider::Clamped(float v) const {
  // NaN and infinities become min_. The limits may be given in either order.
  if (!std::isfinite(v)) v = min_;
  const float lo = std::fmin(min_, max_), hi = std::fmax(min_, max_);
  v = Mathf::Clamp(v, lo, hi);
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  const float next = Clamped(v);
  const bool changed = next != value_;
  value_ = next;
  // Runs even for an equal value, since the limits may have changed; listeners come last and see
  // the finished state.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
  min_ = v;
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
}

float Slider::normalizedValue() const { return min_ == max_ ? 0.0f : Mathf::InverseLerp(min_, max_, value_); }

// Works with swapped limits too: min 10, max 0 and n = 0.25 give 7.5.
void Slider::SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * Mathf::Clamp01(n)); }

void Slider::OnCreate() { Set(value_, false); }

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  auto axis = [vertical](Vector2& v) -> float& { return vertical ? v.y : v.x; };
  if (RectTransform* fill = fillRect.Get()) {
    // At n = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed, with the handle at the
    // moving end.
    axis(fill->anchorMin) = reversed ? 1.0f - n : 0.0f;
    axis(fill->anchorMax) = reversed ? 1.0f : n;
  }
  if (RectTransform* handle = handleRect.Get()) {
    const float at = reversed ? 1.0f - n : n;
    axis(handle->anchorMin) = at;
    axis(handle->anchorMax) = at;
  }
}
