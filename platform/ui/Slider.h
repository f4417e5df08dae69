#pragma once
// A value within [minValue, maxValue] shown by a fill rectangle (and an optional handle)
// whose anchors follow the normalised value along the slider's direction.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/ui/Multicast.h"
#include "platform/ui/RectTransform.h"

enum class SliderDirection : int32_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
MR_ENUM_NAMES(SliderDirection, {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3})

class Slider : public Behaviour {
  MR_OBJECT(Slider, Behaviour)
 public:
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  bool interactable = true;
  /// Called with the new value whenever SetValue changes it.
  Multicast<float> onValueChanged;

  static void Reflect(Reflector& r);

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  float value() const { return value_; }
  /// Clamps (and rounds with wholeNumbers); notifies only when the stored value changes.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  /// Changing the range re-clamps the value, notifying if it moved.
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool whole);
  /// The value as a fraction of the range; 0 for an empty range.
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  /// Writes the fill and handle anchors for the present value.
  void UpdateVisuals();
  void OnCreate() override;

 private:
  float Clamped(float v) const;
  void Set(float v, bool notify);
  float min_ = 0, max_ = 1, value_ = 0;
  bool wholeNumbers_ = false;
};
